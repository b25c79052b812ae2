#pragma once

#include "select/FileSelection.h"

class TListBox;

// The file list model's view of a multiple-selection list box.
class TListSelection : public TFileSelection {
public:
    explicit TListSelection(TListBox& list) : list(list) {}

    void SetSelectedRange(int first, int last, bool selected) override;

private:
    TListBox& list;
};
