/*
 * Registers the template of a viewer's label list: a sorted list box with a framed OK button below
 * it.
 */
#include "resources/LabelDialog.h"

#include "platform/DialogTemplate.h"
#include "platform/MessageBoxFlags.h"

// A top-level window of its viewer's frame, not a pop-up or child window.
void RegisterLabelDialog() {
    // The style has no WS_POPUP, unlike the about box. LBS_SORT puts added strings in alphabetical
    // order, so an entry's index does not tell when it was added.
    RegisterDialogTemplate(
        LabelDialog, {"ラベルリスト",
                      32,
                      27,
                      119,
                      119,
                      WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPSIBLINGS,
                      {},
                      0,
                      {
                          DefPushButton("OK", IDOK, 68, 103, 50, 14),
                          ListBox(LabelListBox, 2, 3, 115, 96,
                                  LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                          BlackFrame(-1, 1, 102, 118, 17),
                      }});
}
