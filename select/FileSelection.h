#pragma once

// The selection of the file list, held by the view that shows the list; the
// model changes it only through this.
class TFileSelection {
public:
    virtual ~TFileSelection() = default;

    // Marks items first to last (both included) selected or not selected, in
    // one operation of the list.
    virtual void SetSelectedRange(int first, int last, bool selected) = 0;
};
