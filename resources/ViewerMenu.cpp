/*
 * Describes the viewer's menu bar as a tree and registers it under ViewerMenu. Popups only open
 * further menus and separators only divide them; the leaves carry the command ids from
 * ViewerCommands.h, which is all that ties an entry to its action. Changing a caption is therefore
 * harmless to the handling, while changing an id is not.
 */
#include "resources/ViewerMenu.h"

#include "platform/MenuTemplate.h"
#include "resources/Resources.h"
#include "resources/ViewerCommands.h"

// Menu ids and command ids are separate number ranges: ViewerMenu and CmSearch are both 101
// without clashing.
void RegisterViewerMenu() {
    // The letter after "&" is the entry's keyboard mnemonic and counts only within its own menu,
    // so F can open the file menu in the bar and start the forward search inside the search menu.
    // The colour entries follow the order of their ids, CmLineColor (113) to CmFunctionColor
    // (120); a new or moved one has to keep both in step. The scroll unit and tab size entries are
    // pairs of alternatives, and the template marks neither of a pair as chosen.
    RegisterMenuTemplate(
        ViewerMenu,
        {
            MenuPopup("ファイル(&F)", {MenuCommand("終了(&E)", CmViewerExit)}),
            MenuPopup("検索(&S)",
                      {
                          MenuCommand("検索(&S)", CmSearch),
                          MenuCommand("前方検索(&F)", CmSearchForward),
                          MenuCommand("後方検索(&R)", CmSearchBackward),
                          MenuSeparator(),
                          MenuCommand("ラベル一覧(&L)", CmLabelList),
                      }),
            MenuPopup("表示(&D)",
                      {
                          MenuPopup("ｼﾞｬﾝﾌﾟ(&J)",
                                    {
                                        MenuCommand("先頭(&T)", CmFirstLine),
                                        MenuCommand("最後(&L)", CmLastLine),
                                        MenuSeparator(),
                                        MenuCommand("前方構文解析(&F)", CmSyntaxForward),
                                        MenuCommand("後方構文解析(&R)", CmSyntaxBackward),
                                    }),
                          MenuSeparator(),
                          MenuPopup("色設定(&C)",
                                    {
                                        MenuCommand("行番号［文字］(&L)", CmLineColor),
                                        MenuCommand("行番号［背景］(&l)", CmLineBack),
                                        MenuCommand("ソース［文字］(&S)", CmTextColor),
                                        MenuCommand("ソース［背景］(&s)", CmTextBack),
                                        MenuCommand("選択背景(&B)", CmSelectBack),
                                        MenuCommand("コメント(&C)", CmComColor),
                                        MenuCommand("制御文字(&R)", CmCtrlColor),
                                        MenuCommand("関数(&F)", CmFunctionColor),
                                    }),
                          MenuSeparator(),
                          MenuPopup("ｽｸﾛｰﾙ単位 (&R)",
                                    {
                                        MenuCommand("半画面(&H)", CmHalfPage),
                                        MenuCommand("全画面(&F)", CmFullPage),
                                    }),
                          MenuSeparator(),
                          MenuPopup("TABサイズ (&T)",
                                    {
                                        MenuCommand("４桁(&4)", CmTabSize4),
                                        MenuCommand("８桁(&8)", CmTabSize8),
                                    }),
                          MenuSeparator(),
                          MenuCommand("フォント", CmViewerFont),
                      }),
        });
}
