/*
 * Registers the template of the language dialog: five radio buttons for the language, four check
 * boxes for options and a drop-down list of dialects. The template chooses no language and holds
 * no dialect names, so both are left to be set once the dialog exists. The order of the controls
 * is also their keyboard order.
 */
#include "resources/LangDialog.h"

#include "platform/DialogTemplate.h"

void RegisterLangDialog() {
    // An automatic radio button clears the others of its group, so a WS_GROUP on one in the middle
    // would allow two choices at once. The height of the dialect box includes its opened list,
    // which is why 80 + 55 goes past the dialog's height of 97.
    RegisterDialogTemplate(
        LangDialog,
        {"言語選択",
         0,
         0,
         300,
         97,
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         {},
         0,
         {
             // Groups for the keyboard: the five languages (in their order
             // on screen, so the arrow keys go from one to the next and Tab
             // leaves them), "ｷｬﾝｾﾙ" alone, the options, the dialects.
             PushButton("了解", LangAgree, 194, 78, 46, 14, WS_TABSTOP),
             GroupBox("言語選択", LangGroup, 7, 9, 88, 63),
             AutoRadioButton("アセンブリ言語", LangAsm, 18, 18, 68, 12, WS_TABSTOP | WS_GROUP),
             AutoRadioButton("ＢＡＳＩＣ言語", LangBasic, 18, 27, 69, 12),
             AutoRadioButton("Ｃ／Ｃ＋＋言語", LangCpp, 18, 37, 69, 12),
             AutoRadioButton("パスカル言語", LangPascal, 18, 47, 69, 12),
             AutoRadioButton("拡張子自動判別", LangByExtension, 18, 57, 69, 12),
             PushButton("ｷｬﾝｾﾙ", LangCancel, 246, 78, 45, 14, WS_TABSTOP | WS_GROUP),
             AutoCheckBox("階層解析を行なう", LangStruct, 107, 19, 169, 12,
                          WS_DISABLED | WS_TABSTOP | WS_GROUP),
             AutoCheckBox("'{','}' のみの行は別カウント(C/C++言語)", LangBrace, 107, 31, 180, 12,
                          WS_TABSTOP),
             AutoCheckBox("ラベルのみの行をカウントしない(ｱｾﾝﾌﾞﾘ言語)", LangLabel, 107, 43, 179, 12,
                          WS_TABSTOP),
             AutoCheckBox("領域記述は別カウント(ｱｾﾝﾌﾞﾘ言語)", LangDataArea, 107, 55, 179, 12,
                          WS_TABSTOP),
             ComboBox(LangDialects, 100, 80, 86, 55,
                      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
             LText("ｱｾﾝﾌﾞﾘ言語選択：", -1, 31, 82, 65, 11),
             GroupBox("条件設定", LangOptionsGroup, 100, 9, 191, 63),
         }});
}
