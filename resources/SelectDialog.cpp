/*
 * Describes the file selection dialog as a template: two lists, two drop-down boxes, a column of
 * command buttons, the sort and selection buttons, and captions. Registering it only stores the
 * layout under SelectDialog; the lists and the path text start empty and are filled elsewhere.
 */
#include "resources/SelectDialog.h"

#include "platform/DialogTemplate.h"
#include "resources/ProgramIcon.h"

void RegisterSelectDialog() {
    // Shared by both lists. LBS_NOINTEGRALHEIGHT keeps a list at the height given instead of
    // shrinking it to whole rows. Only the file list adds LBS_MULTIPLESEL; one directory is
    // entered at a time.
    constexpr std::uint32_t listStyle = LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                        WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    // Positions and sizes are in dialog units. The command buttons stand 17 apart, from 31 down to
    // 150, inside the frame that spans 29 to 167. A drop-down box's height includes its opened
    // list, so 151 + 68 may pass the dialog's 169. SS_NOPREFIX shows an "&" in the path as it is.
    // WS_GROUP on the select-all button ends the group of the sort buttons.
    RegisterDialogTemplate(
        SelectDialog,
        {"ファイル選択",
         0,
         0,
         236,
         169,
         WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         {},
         0,
         {
             ListBox(SelFileList, 7, 32, 78, 116, listStyle | LBS_MULTIPLESEL),
             ListBox(SelDirList, 94, 32, 82, 81, listStyle),
             PushButton("ｶｳﾝﾄ実行", SelCount, 182, 31, 50, 14),
             PushButton("言語選択", SelLanguage, 182, 48, 50, 14),
             PushButton("ﾌｧｲﾙ種別", SelFileTypeDialog, 182, 65, 50, 14),
             PushButton("ﾌｧｲﾙ参照", SelView, 182, 82, 50, 14),
             PushButton("ﾌｫﾝﾄ変更", SelFont, 182, 99, 50, 14),
             PushButton("ヘルプ", SelHelp, 182, 116, 50, 14),
             PushButton("ﾊﾞｰｼﾞｮﾝ", SelVersion, 182, 133, 50, 14),
             PushButton("終了", SelExit, 182, 150, 50, 14),
             LText("", SelPath, 96, 15, 109, 9, SS_NOPREFIX),
             ComboBox(SelFileTypes, 93, 151, 84, 68, CBS_DROPDOWNLIST | WS_TABSTOP),
             ComboBox(SelDrives, 94, 124, 83, 56, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
             LText("ﾌｧｲﾙ", -1, 7, 4, 32, 8),
             LText("ﾃﾞｨﾚｸﾄﾘ", -1, 96, 4, 75, 10),
             LText("ﾄﾞﾗｲﾌﾞ", -1, 96, 114, 76, 8),
             LText("ﾌｧｲﾙ種別", -1, 96, 140, 81, 8),
             Icon(ProgramIcon, -1, 210, 5, 21, 21),
             // The two sort buttons are a group of their own: the arrow keys
             // go from one to the other.
             AutoRadioButton("拡張子順", SelByExtension, 44, 16, 44, 12, WS_TABSTOP | WS_GROUP),
             AutoRadioButton("名前順", SelByName, 6, 16, 38, 12),
             PushButton("全選択", SelSelectAll, 9, 152, 36, 14, WS_TABSTOP | WS_GROUP),
             PushButton("全解除", SelClearAll, 47, 152, 36, 14),
             BlackFrame(-1, 5, 150, 82, 18),
             BlackFrame(-1, 180, 29, 54, 138),
         }});
}
