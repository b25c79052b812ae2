/*
 * Keeps a list of items and scrolls it by whole items: top_ is the first one shown, and vertical
 * positions are sums of item heights counted from it. Changes to the items or to top_ invalidate
 * the whole image for a later paint, while selection and focus changes draw the affected item at
 * once through DrawNow. Code that moves the caret or changes the selection first calls HideFocus,
 * while caret_ still names the old item, and shows the focus again afterwards. Clicked and
 * KeyPressed also notify the parent; the methods that set the selection or caret do not.
 */
#include "platform/TListBox.h"

#include "platform/TPaintDC.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/ListBoxWidget.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/StillAlive.h"

#include <QScrollBar>

#include <algorithm>
#include <cctype>

namespace {

constexpr TColor Highlight{0x800000u};

} // namespace

// Compares byte by byte without regard to case, and a text that is the start of the other comes
// first: "ab" against "ABC" gives -1.
int CompareListText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters because tolower is undefined for negative values, which bytes of UTF-8
        // text can be where char is signed.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

TListBox::~TListBox() {
    // The widget was built with a reference to this list and may outlive it.
    if (widget_ != nullptr) widget_->Orphan();
}

bool TListBox::IsOwnerDrawn() const {
    return (Template().Style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool TListBox::IsMultiple() const {
    return (Template().Style & LBS_MULTIPLESEL) != 0;
}

bool TListBox::Notifies() const {
    return (Template().Style & LBS_NOTIFY) != 0;
}

QWidget* TListBox::MakeWidget(QWidget* parentWidget) {
    widget_ = new TListBoxWidget(*this, parentWidget, (Template().Style & WS_BORDER) != 0);
    // Qt may delete the widget first; clearing the pointer sends the other methods back to their
    // paths without a widget.
    QObject::connect(widget_, &QObject::destroyed,
                     WhileAlive(*this, [this] { widget_ = nullptr; }));
    widget_->resize(Attr.W, Attr.H);
    // The layout comes before SyncScrollBar, which derives the scroll range from the client
    // height.
    widget_->LayOut();
    SyncScrollBar();
    InvalidateAll();
    return widget_;
}

TRect TListBox::ClientArea() const {
    return widget_ != nullptr ? ToTRect(widget_->ClientRect()) : TRect();
}

int TListBox::DefaultItemHeight() const {
    return Dialog().GetDialogFont().GetTextMetrics().tmHeight;
}

// With LBS_OWNERDRAWFIXED the parent is asked once and the answer serves every later item; with
// LBS_OWNERDRAWVARIABLE it is asked for each item. Other lists use the dialog font's height.
int TListBox::MeasureItem(int index) {
    const std::uint32_t style = Template().Style;
    if ((style & LBS_OWNERDRAWVARIABLE) == 0 && (style & LBS_OWNERDRAWFIXED) != 0 &&
        fixedHeight_ > 0)
        return fixedHeight_;
    if (!IsOwnerDrawn()) return DefaultItemHeight();
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = Attr.Id;
    measure.itemID = static_cast<unsigned>(index);
    measure.itemWidth = static_cast<unsigned>(std::max(ClientWidth(), 0));
    measure.itemHeight = static_cast<unsigned>(DefaultItemHeight());
    measure.itemData = index >= 0 ? items_[static_cast<std::size_t>(index)].Data : 0;
    if (Parent != nullptr) Parent->EvMeasureItem(Attr.Id, measure);
    // Keeps each owner-drawn item at least one pixel high: an answer of 0 becomes 1, and 300
    // becomes 255.
    const int height = std::clamp(static_cast<int>(measure.itemHeight), 1, 255);
    if ((style & LBS_OWNERDRAWVARIABLE) == 0) fixedHeight_ = height;
    return height;
}

// Before the widget exists the height comes from the template's dialog units less both borders, so
// items can be added and scrolled early.
int TListBox::ClientHeight() const {
    if (widget_ != nullptr) return widget_->ClientRect().height();
    const int border = (Template().Style & WS_BORDER) != 0 ? FieldBorderWidth() : 0;
    return Dialog().MapDialogRect(TRect(0, 0, 0, Template().H)).Height() - 2 * border;
}

int TListBox::ClientWidth() const {
    if (widget_ != nullptr) return widget_->ClientRect().width();
    const int border = (Template().Style & WS_BORDER) != 0 ? FieldBorderWidth() : 0;
    return Dialog().MapDialogRect(TRect(0, 0, Template().W, 0)).Width() - 2 * border;
}

int TListBox::Insert(TItem item, int index) {
    const int count = GetCount();
    // A position outside the list means the end.
    if (index < 0 || index > count) index = count;
    // The caret stays with its item: with the caret at 2, an insertion at 1 or at 2 moves it to 3.
    const bool caretMoves = caret_ < count && index <= caret_ && count > 0;
    items_.insert(items_.begin() + index, std::move(item));
    // Measured only after the insertion, because MeasureItem reads the item's data from items_.
    items_[static_cast<std::size_t>(index)].Height = MeasureItem(index);
    if (caretMoves) ++caret_;
    SyncScrollBar();
    // Items above the top move the view's items; below the view nothing
    // shows.
    TRect rect;
    if (index < top_ || VisibleRect(index, rect)) InvalidateAll();
    return index;
}

int TListBox::AddString(const char* text) {
    TItem item;
    item.Text = text != nullptr ? text : "";
    int index = GetCount();
    if ((Template().Style & LBS_SORT) != 0) {
        // The binary search relies on the items being in CompareListText order already. Equal
        // texts keep the order in which they were added.
        const auto at = std::upper_bound(items_.begin(), items_.end(), item.Text,
                                         [](const std::string& value, const TItem& other) {
                                             return CompareListText(value, other.Text) < 0;
                                         });
        index = static_cast<int>(at - items_.begin());
    }
    return Insert(std::move(item), index);
}

int TListBox::AddItemData(std::uintptr_t data) {
    TItem item;
    item.Data = data;
    return Insert(std::move(item), -1);
}

int TListBox::InsertString(const char* text, int index) {
    // Past the end is an error here, but a negative index still appends.
    if (index > GetCount()) return LB_ERR;
    TItem item;
    item.Text = text != nullptr ? text : "";
    return Insert(std::move(item), index);
}

int TListBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    items_.erase(items_.begin() + index);
    // A caret behind the deleted item follows its own item, from 3 to 2 when item 1 goes. A caret
    // on the deleted last item moves to the new last one, or to 0 in an empty list.
    if (caret_ > index || caret_ >= GetCount()) caret_ = std::max(caret_ - 1, 0);
    // Clamps top_ to the shorter list. SetTop does nothing when top_ stays the same, so the scroll
    // bar and image are refreshed separately below.
    SetTop(top_);
    SyncScrollBar();
    InvalidateAll();
    return GetCount();
}

void TListBox::ClearList() {
    items_.clear();
    top_ = 0;
    caret_ = 0;
    SyncScrollBar();
    InvalidateAll();
}

std::string TListBox::GetString(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return items_[static_cast<std::size_t>(index)].Text;
}

int TListBox::GetString(int index, char* buffer, int size) const {
    if (index < 0 || index >= GetCount() || buffer == nullptr || size <= 0) return LB_ERR;
    const std::string& text = items_[static_cast<std::size_t>(index)].Text;
    // Leaves room for the NUL: a text of 10 bytes in a buffer of 8 yields 7 bytes and returns 7.
    const int length = std::min(static_cast<int>(text.size()), size - 1);
    text.copy(buffer, static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

int TListBox::GetStringLen(int index) const {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    return static_cast<int>(items_[static_cast<std::size_t>(index)].Text.size());
}

std::uintptr_t TListBox::GetItemData(int index) const {
    if (index < 0 || index >= GetCount()) return 0;
    return items_[static_cast<std::size_t>(index)].Data;
}

int TListBox::SetItemData(int index, std::uintptr_t data) {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    items_[static_cast<std::size_t>(index)].Data = data;
    return 0;
}

int TListBox::GetItemHeight(int index) const {
    if (index < 0 || index >= GetCount()) return DefaultItemHeight();
    return items_[static_cast<std::size_t>(index)].Height;
}

// Also answers for items scrolled out of view, unlike VisibleRect. With top_ = 2 and heights of
// 10, item 0 starts at y = -20.
bool TListBox::GetItemRect(int index, TRect& rect) const {
    if (index < 0 || index >= GetCount()) return false;
    int y = 0;
    if (index >= top_) {
        for (int i = top_; i < index; ++i)
            y += items_[static_cast<std::size_t>(i)].Height;
    } else {
        for (int i = index; i < top_; ++i)
            y -= items_[static_cast<std::size_t>(i)].Height;
    }
    rect = TRect(0, y, ClientWidth(), y + items_[static_cast<std::size_t>(index)].Height);
    return true;
}

// True for an item that is at least partly in view. The sum stops at the client height, so a long
// list costs no more than its visible part.
bool TListBox::VisibleRect(int index, TRect& rect) const {
    if (index < top_ || index >= GetCount()) return false;
    const int height = ClientHeight();
    int y = 0;
    for (int i = top_; i < index; ++i) {
        y += items_[static_cast<std::size_t>(i)].Height;
        if (y >= height) return false;
    }
    rect = TRect(0, y, ClientWidth(), y + items_[static_cast<std::size_t>(index)].Height);
    return y < height;
}

// Finds the smallest top that still shows the end of the list whole. Ten items of 16 in a height
// of 50 leave room for three, so the result is 7.
int TListBox::MaxTop() const {
    const int height = ClientHeight();
    int sum = 0;
    int index = GetCount();
    while (index > 0 && sum + items_[static_cast<std::size_t>(index - 1)].Height <= height) {
        sum += items_[static_cast<std::size_t>(index - 1)].Height;
        --index;
    }
    // An item taller than the list still gets to the top.
    return std::min(index, std::max(GetCount() - 1, 0));
}

// Returns the top that shows the item with the least scrolling. With height 50, items of 16 and
// top_ = 0, item 5 gives 3, so that items 3 to 5 fit. Item 3 starts at 48 and is cut off:
// partialOk accepts that, otherwise the result is 1.
int TListBox::TopToShow(int index, bool partialOk) const {
    if (index < top_) return index;
    const int height = ClientHeight();
    int bottom = 0;
    for (int i = top_; i <= index; ++i) {
        bottom += items_[static_cast<std::size_t>(i)].Height;
        if (bottom - items_[static_cast<std::size_t>(i)].Height >= height) break;
    }
    const int itemTop = bottom - items_[static_cast<std::size_t>(index)].Height;
    if (bottom <= height || (partialOk && itemTop < height)) return top_;
    // Scroll until the item is the last one wholly shown.
    int top = index;
    int sum = items_[static_cast<std::size_t>(index)].Height;
    while (top > 0 && sum + items_[static_cast<std::size_t>(top - 1)].Height <= height) {
        sum += items_[static_cast<std::size_t>(top - 1)].Height;
        --top;
    }
    return top;
}

// y counts from the client's top edge; the blank space below the last item gives LB_ERR.
int TListBox::ItemAtY(int y) const {
    if (y < 0) return LB_ERR;
    int bottom = 0;
    for (int i = top_; i < GetCount(); ++i) {
        bottom += items_[static_cast<std::size_t>(i)].Height;
        if (y < bottom) return i;
    }
    return LB_ERR;
}

void TListBox::SetTop(int top) {
    top = std::clamp(top, 0, MaxTop());
    if (top == top_) return;
    top_ = top;
    SyncScrollBar();
    InvalidateAll();
}

int TListBox::SetTopIndex(int index) {
    // Index 0 is accepted even for an empty list.
    if (index < 0 || index >= std::max(GetCount(), 1)) return LB_ERR;
    SetTop(index);
    return 0;
}

void TListBox::SyncScrollBar() {
    if (widget_ == nullptr) return;
    QScrollBar* bar = widget_->ScrollBar;
    const int maxTop = MaxTop();
    // isVisibleTo gives the bar's own state even while the list or its dialog is still hidden.
    const bool wasShown = bar->isVisibleTo(widget_);
    {
        // Keeps the bar from signalling changes that come from the list itself.
        const QSignalBlocker blocker(bar);
        bar->setRange(0, maxTop);
        // One page is the number of items on the last screen: 10 items with a maximum top of 7
        // give 3.
        bar->setPageStep(std::max(1, GetCount() - maxTop));
        bar->setValue(top_);
    }
    if ((maxTop > 0) != wasShown) {
        bar->setVisible(maxTop > 0);
        // Showing or hiding the bar changes the space left for the items.
        widget_->LayOut();
    }
}

void TListBox::InvalidateAll() {
    if (widget_ == nullptr) return;
    // The image is marked even while redrawing is off, so the next paint is complete.
    widget_->Image.InvalidateAll();
    if (redraw_) widget_->update();
}

void TListBox::SetRedraw(bool redraw) {
    if (redraw == redraw_) return;
    redraw_ = redraw;
    // DrawNow skips its drawing while redrawing is off, so everything is painted anew when it
    // comes back on.
    if (redraw_) InvalidateAll();
}

void TListBox::FlushPaint() {
    if (widget_ != nullptr) widget_->PaintPending();
}

void TListBox::PaintItems(const TRect& area) {
    TPaintDC dc(widget_->Image.Target(), area);
    // Also clears the space below the last item.
    dc.FillRect(area, TColor::White);
    const int height = ClientHeight();
    const int width = ClientWidth();
    int y = 0;
    for (int i = top_; i < GetCount() && y < height && y < area.bottom; ++i) {
        const int itemHeight = items_[static_cast<std::size_t>(i)].Height;
        // Items wholly above the area only advance y.
        if (y + itemHeight > area.top)
            DrawItem(dc, i, ODA_DRAWENTIRE, TRect(0, y, width, y + itemHeight));
        y += itemHeight;
    }
}

void TListBox::DrawItem(TDC& dc, int index, unsigned action, const TRect& rect) {
    const TItem& item = items_[static_cast<std::size_t>(index)];
    // Every item starts from the context's defaults.
    dc.SelectObject(Dialog().GetDialogFont());
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    dc.SetBkMode(OPAQUE);
    unsigned state = item.Selected ? ODS_SELECTED : 0;
    if (focusShown_ && index == caret_) state |= ODS_FOCUS;
    // The parent draws everything for an owner-drawn item, including its focus, guided by action
    // and state.
    if (IsOwnerDrawn()) {
        const DRAWITEMSTRUCT draw{ODT_LISTBOX, Attr.Id, static_cast<unsigned>(index),
                                  action,      state,   this,
                                  dc,          rect,    item.Data};
        if (Parent != nullptr) Parent->EvDrawItem(Attr.Id, draw);
        return;
    }
    if (action != ODA_FOCUS) {
        dc.FillRect(rect, item.Selected ? Highlight : TColor::White);
        dc.SetTextColor(item.Selected ? TColor::White : TColor::Black);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(rect.left + 2, rect.top, item.Text);
    }
    // ODA_FOCUS reaches DrawFocusRect whether the focus comes or goes, so the same call both puts
    // up the rectangle and removes it.
    if ((state & ODS_FOCUS) != 0 || action == ODA_FOCUS) dc.DrawFocusRect(rect);
}

void TListBox::DrawNow(int index, unsigned action) {
    if (widget_ == nullptr || !redraw_ || index < 0 || index >= GetCount()) return;
    TRect rect;
    if (!VisibleRect(index, rect)) return;
    // A paint that is due draws the item as it is then.
    if (widget_->Image.Invalid().intersects(ToQRect(rect))) return;
    TPaintDC dc(widget_->Image.Target(), rect);
    DrawItem(dc, index, action, rect);
}

void TListBox::HideFocus() {
    if (!focusShown_) return;
    // Cleared before drawing, so that an owner sees the state without ODS_FOCUS.
    focusShown_ = false;
    DrawNow(caret_, ODA_FOCUS);
}

void TListBox::ShowFocus() {
    if (focusShown_ || widget_ == nullptr || !widget_->hasFocus() || GetCount() == 0) return;
    focusShown_ = true;
    DrawNow(caret_, ODA_FOCUS);
}

// The index must be valid. An item already in the wanted state is not drawn again.
void TListBox::Select(int index, bool select) {
    TItem& item = items_[static_cast<std::size_t>(index)];
    if (item.Selected == select) return;
    item.Selected = select;
    DrawNow(index, ODA_SELECT);
}

int TListBox::GetSelIndex() const {
    // In a multiple-selection list this is the caret's item, whether or not it is selected.
    if (IsMultiple()) return GetCaretIndex();
    for (int i = 0; i < GetCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].Selected) return i;
    }
    return LB_ERR;
}

int TListBox::SetSelIndex(int index) {
    // For single selection only. An index of -1 clears the selection and also returns LB_ERR, so
    // that result alone does not tell failure.
    if (IsMultiple() || index >= GetCount() || index < -1) return LB_ERR;
    HideFocus();
    for (int i = 0; i < GetCount(); ++i) {
        if (i != index) Select(i, false);
    }
    if (index < 0) {
        ShowFocus();
        return LB_ERR;
    }
    Select(index, true);
    caret_ = index;
    SetTop(TopToShow(index, false));
    ShowFocus();
    return index;
}

bool TListBox::GetSel(int index) const {
    return index >= 0 && index < GetCount() && items_[static_cast<std::size_t>(index)].Selected;
}

int TListBox::SetSel(int index, bool select) {
    if (!IsMultiple() || index >= GetCount() || index < -1) return LB_ERR;
    HideFocus();
    // Here -1 stands for all items.
    if (index < 0) {
        for (int i = 0; i < GetCount(); ++i)
            Select(i, select);
    } else {
        Select(index, select);
    }
    ShowFocus();
    return 0;
}

int TListBox::GetSelCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [](const TItem& item) { return item.Selected; }));
}

std::vector<int> TListBox::GetSelIndexes() const {
    std::vector<int> indexes;
    for (int i = 0; i < GetCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)].Selected) indexes.push_back(i);
    }
    return indexes;
}

int TListBox::SetSelItemRange(bool select, int first, int last) {
    if (!IsMultiple() || GetCount() == 0) return LB_ERR;
    // The ends may come in either order and are clipped to the list: 5 to 2 in a list of four
    // items covers 2 and 3.
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    HideFocus();
    for (int i = first; i <= last; ++i)
        Select(i, select);
    ShowFocus();
    return 0;
}

int TListBox::GetCaretIndex() const {
    return GetCount() == 0 ? LB_ERR : std::min(caret_, GetCount() - 1);
}

int TListBox::SetCaretIndex(int index, bool partialOk) {
    if (index < 0 || index >= GetCount()) return LB_ERR;
    HideFocus();
    caret_ = index;
    SetTop(TopToShow(index, partialOk));
    ShowFocus();
    return 0;
}

void TListBox::MoveCaret(int index, bool selectIt) {
    // Needs a list with at least one item, since clamp requires its upper bound not to be below 0;
    // both callers make sure of that.
    index = std::clamp(index, 0, GetCount() - 1);
    HideFocus();
    if (selectIt) {
        for (int i = 0; i < GetCount(); ++i) {
            if (i != index) Select(i, false);
        }
    }
    caret_ = index;
    SetTop(TopToShow(index, false));
    // Select would draw nothing for an item that is already selected, so the focus is drawn by
    // itself.
    if (!selectIt || GetSel(index)) {
        ShowFocus();
        return;
    }
    // The newly selected item is drawn once, with its focus: an owner that
    // colours the item with the focus sees it in the selection's drawing.
    focusShown_ = widget_ != nullptr && widget_->hasFocus();
    Select(index, true);
}

void TListBox::Clicked(int y, bool doubleClick) {
    const int index = ItemAtY(y);
    if (index == LB_ERR) return;
    // The parent's handler for LBN_SELCHANGE may destroy the list, so this is tested before any
    // member is used for the double click.
    const TStillAlive alive(*this);
    if (IsMultiple()) {
        HideFocus();
        Select(index, !GetSel(index));
        caret_ = index;
        // A click on an item that is partly cut off leaves the view where it is.
        SetTop(TopToShow(index, true));
        ShowFocus();
    } else {
        MoveCaret(index, true);
    }
    if (Notifies()) NotifyParent(LBN_SELCHANGE);
    if (alive && doubleClick && Notifies() && IsWindow()) NotifyParent(LBN_DBLCLK);
}

void TListBox::KeyPressed(int qtKey) {
    if (GetCount() == 0) return;
    const int caret = GetCaretIndex();
    // Counts the items wholly in view, at least one. Paging moves by one less, which keeps one
    // item in common: with three in view, Page Down goes from 4 to 6.
    int page = 1;
    for (int i = top_, y = 0; i < GetCount(); ++i) {
        y += items_[static_cast<std::size_t>(i)].Height;
        if (y > ClientHeight()) break;
        page = std::max(1, i - top_ + 1);
    }
    int target = caret;
    switch (qtKey) {
    case Qt::Key_Up:
        target = caret - 1;
        break;
    case Qt::Key_Down:
        target = caret + 1;
        break;
    case Qt::Key_PageUp:
        target = caret - (page > 1 ? page - 1 : 1);
        break;
    case Qt::Key_PageDown:
        target = caret + (page > 1 ? page - 1 : 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = GetCount() - 1;
        break;
    case Qt::Key_Space:
        if (IsMultiple()) {
            HideFocus();
            Select(caret, !GetSel(caret));
            ShowFocus();
            if (Notifies()) NotifyParent(LBN_SELCHANGE);
        }
        return;
    default:
        return;
    }
    target = std::clamp(target, 0, GetCount() - 1);
    // In a single-selection list an unselected target counts as a change even at the caret, so
    // Home on item 0 selects it when nothing is selected.
    const bool changes = target != caret || (!IsMultiple() && !GetSel(target));
    if (!changes) return;
    // With multiple selection the arrow and paging keys move only the caret and send no
    // notification.
    MoveCaret(target, !IsMultiple());
    if (!IsMultiple() && Notifies()) NotifyParent(LBN_SELCHANGE);
}

void TListBox::FocusChanged(bool in) {
    if (in)
        ShowFocus();
    else
        HideFocus();
    // Sent without asking Notifies, unlike the selection messages.
    NotifyParent(in ? LBN_SETFOCUS : LBN_KILLFOCUS);
}
