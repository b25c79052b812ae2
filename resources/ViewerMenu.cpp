#include "resources/ViewerMenu.h"

#include "platform/MenuTemplate.h"
#include "resources/Resources.h"

void RegisterViewerMenu() {
    RegisterMenuTemplate(ViewerMenu,
                         {
                             MenuPopup("ファイル(&F)", {MenuCommand("終了(&E)", 401)}),
                             MenuPopup("検索(&S)",
                                       {
                                           MenuCommand("検索(&S)", 101),
                                           MenuCommand("前方検索(&F)", 102),
                                           MenuCommand("後方検索(&R)", 103),
                                           MenuSeparator(),
                                           MenuCommand("ラベル一覧(&L)", 104),
                                       }),
                             MenuPopup("表示(&D)",
                                       {
                                           MenuPopup("ｼﾞｬﾝﾌﾟ(&J)",
                                                     {
                                                         MenuCommand("先頭(&T)", 109),
                                                         MenuCommand("最後(&L)", 110),
                                                         MenuSeparator(),
                                                         MenuCommand("前方構文解析(&F)", 111),
                                                         MenuCommand("後方構文解析(&R)", 112),
                                                     }),
                                           MenuSeparator(),
                                           MenuPopup("色設定(&C)",
                                                     {
                                                         MenuCommand("行番号［文字］(&L)", 113),
                                                         MenuCommand("行番号［背景］(&l)", 114),
                                                         MenuCommand("ソース［文字］(&S)", 115),
                                                         MenuCommand("ソース［背景］(&s)", 116),
                                                         MenuCommand("選択背景(&B)", 117),
                                                         MenuCommand("コメント(&C)", 118),
                                                         MenuCommand("制御文字(&R)", 119),
                                                         MenuCommand("関数(&F)", 120),
                                                     }),
                                           MenuSeparator(),
                                           MenuPopup("ｽｸﾛｰﾙ単位 (&R)",
                                                     {
                                                         MenuCommand("半画面(&H)", 105),
                                                         MenuCommand("全画面(&F)", 106),
                                                     }),
                                           MenuSeparator(),
                                           MenuPopup("TABサイズ (&T)",
                                                     {
                                                         MenuCommand("４桁(&4)", 107),
                                                         MenuCommand("８桁(&8)", 108),
                                                     }),
                                           MenuSeparator(),
                                           MenuCommand("フォント", 1),
                                       }),
                         });
}
