#pragma once

#include "platform/TControl.h"

#include <cstdint>
#include <string>
#include <vector>

class TDC;
class TListBoxWidget;

inline constexpr int LB_ERR = -1;

// Notifications of list boxes. LBN_SELCHANGE and LBN_DBLCLK come only from
// lists with LBS_NOTIFY.
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr unsigned LBN_SETFOCUS = 4;
inline constexpr unsigned LBN_KILLFOCUS = 5;

// A list box of a dialog template.
//
// - Owner-drawn lists (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) ask the
//   dialog: EvMeasureItem when an item is added (once for a fixed height),
//   EvDrawItem for each item to draw, with a context that draws into the
//   list's image. A full paint erases to white and draws every visible item
//   with ODA_DRAWENTIRE; a selection change draws the changed items with
//   ODA_SELECT; the focus rectangle comes and goes with ODA_FOCUS (first
//   taken away from the old caret item, then the selection drawn, then put
//   on the new one). Where a click or a key selects the new caret item, its
//   ODA_SELECT drawing carries ODS_FOCUS and no ODA_FOCUS follows. Painting
//   costs what is visible, whatever the count.
// - LBS_MULTIPLESEL: each click (or Space) toggles the item under it.
// - LBS_SORT: strings go in order, letters compared without regard to case;
//   equal strings keep the order they came in.
// - Scrolling is by whole items: the top item is the first one shown.
// The items belong to the object, so they stay usable without a window.
class TListBox : public TControl {
public:
    TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TListBox() override;

    // Adds text, in order in a sorted list; returns its index.
    int AddString(const char* text);
    // Adds an item that is its data alone (an owner-drawn list without
    // strings); returns its index.
    int AddItemData(std::uintptr_t data);
    // Inserts at index (-1: at the end) without sorting.
    int InsertString(const char* text, int index);
    // Returns the count left, or LB_ERR.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const { return static_cast<int>(items_.size()); }

    // Empty for an index outside the list.
    std::string GetString(int index) const;
    // As a NUL-terminated string into buffer (cut to fit); its length, or
    // LB_ERR.
    int GetString(int index, char* buffer, int size) const;
    int GetStringLen(int index) const;
    std::uintptr_t GetItemData(int index) const;
    int SetItemData(int index, std::uintptr_t data);
    int GetItemHeight(int index) const;
    // In the list's client coordinates; false for an index outside it.
    bool GetItemRect(int index, TRect& rect) const;

    // Single selection: the selected index or LB_ERR; in a multiple
    // selection list, the caret index.
    int GetSelIndex() const;
    // Single selection: selects index (-1: none) and scrolls it into view.
    int SetSelIndex(int index);
    bool GetSel(int index) const;
    // Multiple selection: index -1 means every item.
    int SetSel(int index, bool select);
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    // Multiple selection: first to last inclusive.
    int SetSelItemRange(bool select, int first, int last);

    // LB_ERR for an empty list.
    int GetCaretIndex() const;
    // Moves the focus rectangle to index and scrolls until the item is in
    // view (partialOk: at least partly).
    int SetCaretIndex(int index, bool partialOk = false);
    int GetTopIndex() const { return top_; }
    int SetTopIndex(int index);

    // Off: nothing is drawn until it is on again, which repaints the list.
    void SetRedraw(bool redraw);

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void FlushPaint() override;
    void InvalidateContents() override { InvalidateAll(); }
    // Inside the border, left of the scroll bar.
    TRect ClientArea() const override;

private:
    friend class TListBoxWidget;

    struct TItem {
        std::string Text;
        std::uintptr_t Data = 0;
        int Height = 0;
        bool Selected = false;
    };

    bool IsOwnerDrawn() const;
    bool IsMultiple() const;
    bool Notifies() const;
    int Insert(TItem item, int index);
    int DefaultItemHeight() const;
    int MeasureItem(int index);
    int ClientHeight() const;
    int ClientWidth() const;
    int MaxTop() const;
    int TopToShow(int index, bool partialOk) const;
    int ItemAtY(int y) const;
    bool VisibleRect(int index, TRect& rect) const;
    void SetTop(int top);
    void InvalidateAll();
    void PaintItems(const TRect& area);
    void DrawItem(TDC& dc, int index, unsigned action, const TRect& rect);
    void DrawNow(int index, unsigned action);
    void HideFocus();
    void ShowFocus();
    void Select(int index, bool select);
    void MoveCaret(int index, bool selectIt);
    void SyncScrollBar();

    // Widget events.
    void Clicked(int y, bool doubleClick);
    void KeyPressed(int qtKey);
    void FocusChanged(bool in);

    std::vector<TItem> items_;
    int top_ = 0;
    int caret_ = 0;
    int fixedHeight_ = 0;
    bool redraw_ = true;
    bool focusShown_ = false;
    TListBoxWidget* widget_ = nullptr;
};
