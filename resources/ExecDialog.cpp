/*
 * Registers the template of the count results: a list box between a header line and a totals line,
 * with two buttons below. The three text fields start empty.
 */
#include "resources/ExecDialog.h"

#include "platform/DialogTemplate.h"
#include "platform/MessageBoxFlags.h"

// LBS_OWNERDRAWVARIABLE leaves measuring and drawing each row to the dialog's owner. The frames
// enclose the texts: the one at 3, 4 holds ExecHeader at 4, 6.
void RegisterExecDialog() {
    RegisterDialogTemplate(
        ExecDialog,
        {"カウント結果",
         0,
         0,
         240,
         169,
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         {},
         0,
         {
             DefPushButton("OK", IDOK, 189, 150, 50, 14),
             PushButton("ｸﾘｯﾌﾟ", ExecClipButton, 137, 150, 50, 14),
             ListBox(ExecList, 4, 21, 233, 110,
                     LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
             BlackFrame(-1, 3, 4, 235, 12),
             BlackFrame(-1, 3, 133, 56, 13),
             BlackFrame(-1, 62, 133, 177, 13),
             LText("", ExecHeader, 4, 6, 233, 8),
             LText("", ExecTotalsLabel, 5, 136, 53, 9),
             LText("", ExecTotals, 65, 136, 172, 9),
         }});
}
