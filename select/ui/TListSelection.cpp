/*
 * Passes the model's range selections on to the list box.
 */
#include "select/ui/TListSelection.h"

#include "platform/TListBox.h"

void TListSelection::SetSelectedRange(int first, int last, bool selected) {
    list.SetSelItemRange(selected, first, last);
}
