/*
 * Implements the window object apart from its widget: a tree of TWindow objects that own their
 * children, with a Qt widget that comes with Create and goes with Destroy. Create builds the
 * widget, attaches it, and then runs SetupWindow, which creates the child windows before the
 * parent is shown. Commands from menus and controls go through DispatchCommand and EvCommand to
 * FindResponse. Closing asks CanClose down the tree, destroys the widget, and deletes a top-level
 * object later from a posted call. Handlers may destroy the window they run for, so code after
 * such calls checks that it still exists.
 */
#include "platform/TWindow.h"

#include "platform/MessageBox.h"
#include "platform/TApplication.h"
#include "platform/TFrameWindow.h"
#include "platform/TPaintDC.h"
#include "platform/qt/BackingImage.h"
#include "platform/qt/Geometry.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/StillAlive.h"
#include "platform/qt/WindowClass.h"

#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QTimerEvent>

#include <algorithm>

namespace {

// A window with an owner is a dialog to the desktop: the window manager
// keeps it with its owner (transient-for) and gives it no entry of its own.
Qt::WindowFlags TopLevelFlags(bool owned, std::uint32_t style) {
    // CustomizeWindowHint turns off Qt's default decorations, leaving those requested below.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    // The whole mask is compared, so a style with just some of the WS_CAPTION bits gets no title
    // bar.
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    else
        flags |= Qt::FramelessWindowHint;
    if ((style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if ((style & WS_MAXIMIZEBOX) != 0) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent_), parent_(nullptr), title_(title != nullptr ? title : ""), module_(module),
      impl_(std::make_unique<TWindowImpl>(*this)) {
    // AddChild sets parent_ and the parent's list together, which keeps the two in step.
    if (parent != nullptr) parent->AddChild(this);
}

// Alive is cleared first, so guards held further up the stack can tell that the object is going.
// The children are deleted while this object's members still exist, because their destructors come
// back to it through RemoveChild.
TWindow::~TWindow() {
    *impl_->Alive = false;
    if (IsWindow()) impl_->MarkGone();
    // Children go first-made-first, as their parent releases them.
    while (!children_.empty())
        delete children_.front();
    // This also ends the loop of a parent deleting its children: it takes the front entry each
    // time and relies on the child to remove itself.
    if (parent_ != nullptr) parent_->RemoveChild(this);
}

void TWindow::AddChild(TWindow* child) {
    child->parent_ = this;
    children_.push_back(child);
}

void TWindow::RemoveChild(TWindow* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
}

// Changes ownership in the object tree; a widget that already exists keeps its Qt parent.
void TWindow::SetParent(TWindow* parent) {
    if (parent == parent_) return;
    if (parent_ != nullptr) parent_->RemoveChild(this);
    if (parent != nullptr) parent->AddChild(this);
}

// Looks at direct children, not deeper. With duplicate ids the child added first wins.
TWindow* TWindow::ChildWithId(unsigned id) const {
    for (TWindow* child : children_) {
        if (child->Attr.Id == id) return child;
    }
    return nullptr;
}

TApplication* TWindow::GetApplication() const {
    return TApplication::Current();
}

QWidget* TWindow::Widget() const {
    return impl_->Widget.data();
}

bool TWindow::IsWindow() const {
    return !impl_->Widget.isNull();
}

QWidget* TWindow::CreateWidget(QWidget* parentWidget) {
    auto* widget = new TWindowWidget(*impl_, parentWidget);
    if ((Attr.Style & WS_VSCROLL) != 0) widget->VScroll = new QScrollBar(Qt::Vertical, widget);
    if ((Attr.Style & WS_HSCROLL) != 0) widget->HScroll = new QScrollBar(Qt::Horizontal, widget);
    return widget;
}

TRect TWindow::ClientArea() const {
    return IsWindow() ? ToTRect(impl_->ClientRect()) : TRect();
}

// Calling it again on a live window succeeds without doing anything. A parent must have its window
// first, or creation fails.
bool TWindow::Create() {
    if (IsWindow()) return true;
    QWidget* parentWidget = nullptr;
    if (parent_ != nullptr) {
        if (!parent_->IsWindow()) return false;
        parentWidget = parent_->Widget();
    }
    QWidget* widget = CreateWidget(parentWidget);
    if (widget == nullptr) return false;
    const bool topLevel = (Attr.Style & WS_CHILD) == 0 || parentWidget == nullptr;
    // A WS_CHILD window without a parent also counts as top level for placing, but keeps the
    // window flags its widget came with.
    if (topLevel && (Attr.Style & WS_CHILD) == 0)
        widget->setWindowFlags(TopLevelFlags(parentWidget != nullptr, Attr.Style));
    widget->setWindowTitle(QString::fromUtf8(title_));
    if (topLevel) {
        // Position and size are each taken as a pair. With W 300 and H 0 a top-level window keeps
        // both its existing width and height, whereas the child branch below would make it 300 by
        // 0.
        const bool placed = Attr.X != CW_USEDEFAULT && Attr.Y != CW_USEDEFAULT;
        const bool sized =
            Attr.W != CW_USEDEFAULT && Attr.H != CW_USEDEFAULT && Attr.W > 0 && Attr.H > 0;
        const QRect geometry = widget->geometry();
        widget->setGeometry(placed ? Attr.X : geometry.x(), placed ? Attr.Y : geometry.y(),
                            sized ? Attr.W : geometry.width(), sized ? Attr.H : geometry.height());
    } else if (Attr.W > 0 || Attr.H > 0) {
        widget->setGeometry(Attr.X, Attr.Y, std::max(Attr.W, 0), std::max(Attr.H, 0));
    } else if (Attr.X != 0 || Attr.Y != 0) {
        // No size given: the widget keeps the size its factory chose.
        widget->move(Attr.X, Attr.Y);
    }
    if ((Attr.Style & WS_DISABLED) != 0) widget->setEnabled(false);
    impl_->Attach(widget);
    if (widget->isWindow()) ApplyWindowClass(*widget, GetClassName());

    // SetupWindow can be overridden and may destroy the window or delete this object. The guard is
    // tested before IsWindow, which would otherwise read a deleted object. The early return gives
    // false in both cases.
    const TStillAlive alive(*this);
    SetupWindow();
    if (!alive || !IsWindow()) return alive && IsWindow();
    Invalidate(true);
    if ((Attr.Style & WS_VISIBLE) != 0) Show(SW_SHOW);
    return IsWindow();
}

void TWindow::SetupWindow() {
    // Child windows made before their parent's window appear with it.
    const std::vector<TWindow*> children = children_;
    // Runs over a copy, since creating a child can run code that adds to children_ and would
    // invalidate the iterators. Children without WS_CHILD are left for their own Create call.
    for (TWindow* child : children) {
        if (!child->IsWindow() && (child->Attr.Style & WS_CHILD) != 0) child->Create();
    }
}

void TWindow::Destroy(int retValue) {
    if (!IsWindow()) return;
    // Stored before MarkGone so that the result is in place when the window ends.
    impl_->RetValue = retValue;
    impl_->MarkGone();
}

void TWindow::WindowGone() {}

void TWindow::ChildGone(TWindow*) {}

// Children without a window have no say, and the first refusal stops the asking.
bool TWindow::CanClose() {
    const std::vector<TWindow*> children = children_;
    return std::all_of(children.begin(), children.end(),
                       [](TWindow* child) { return !child->IsWindow() || child->CanClose(); });
}

// A refusal leaves the window as it was. Destroy, by contrast, does not ask.
void TWindow::CloseWindow(int retValue) {
    if (CanClose()) DestroyAndRelease(retValue);
}

void TWindow::DestroyAndRelease(int retValue) {
    Destroy(retValue);
    // A closed top-level window is released unless the application owns it
    // as its main window; child windows belong to their parent.
    const bool topLevel = (Attr.Style & WS_CHILD) == 0;
    TApplication* app = GetApplication();
    const bool main = app != nullptr && static_cast<TWindow*>(app->GetMainWindow()) == this;
    // Deletion is posted because callers such as EvClose are still running inside this object.
    if (topLevel && !main) TWindowImpl::Post(*this, [](TWindow& window) { delete &window; });
}

void TWindow::Paint(TDC&, bool, TRect&) {}

bool TWindow::FindResponse(TResponseKind, unsigned, unsigned) {
    return false;
}

// A null control means a menu command. A list box sending LBN_SELCHANGE (1) is matched against
// Notify entries alone, while code 0 tries Notify first and then Command.
bool TWindow::EvCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    if (control == nullptr) return FindResponse(TResponseKind::Command, id, notifyCode);
    if (FindResponse(TResponseKind::Notify, id, notifyCode)) return true;
    // A button click answers to the command entry of its id.
    return notifyCode == 0 && FindResponse(TResponseKind::Command, id, notifyCode);
}

// A window already destroyed handles no commands, so late notifications from its controls are
// reported as unhandled.
bool TWindow::DispatchCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    if (!IsWindow()) return false;
    return EvCommand(id, control, notifyCode);
}

void TWindow::NotifyParent(unsigned notifyCode) {
    if (parent_ != nullptr) parent_->DispatchCommand(Attr.Id, this, notifyCode);
}

const char* TWindow::GetClassName() {
    return "KvoWindow";
}

// Just sets a flag. The base event handlers below call it, so an override that neither calls its
// base nor this leaves the flag unset.
void TWindow::DefaultProcessing() {
    impl_->DefaultRequested = true;
}

void TWindow::EvKeyDown(unsigned, unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvKeyUp(unsigned, unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvSize(unsigned, const TSize&) {
    DefaultProcessing();
}
void TWindow::EvVScroll(unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvRButtonDown(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvMouseWheel(unsigned, int, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvClose() {
    CloseWindow(0);
}
void TWindow::EvTimer(unsigned) {}
void TWindow::EvSetFocus() {
    DefaultProcessing();
}
void TWindow::EvKillFocus() {
    DefaultProcessing();
}
void TWindow::EvDrawItem(unsigned, const DRAWITEMSTRUCT&) {}
void TWindow::EvMeasureItem(unsigned, MEASUREITEMSTRUCT&) {}

// Handles the message before returning and knows two messages. WM_COMMAND passes no control, so it
// takes the menu path and returns whether a response was found. WM_CLOSE returns 1 even when
// CanClose refused.
TResult TWindow::SendMessage(unsigned message, TParam1 wParam, TParam2) {
    if (!IsWindow()) return 0;
    if (message == WM_COMMAND) return DispatchCommand(wParam, nullptr, 0) ? 1 : 0;
    if (message == WM_CLOSE) {
        EvClose();
        return 1;
    }
    return 0;
}

void TWindow::Show(int cmdShow) {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    // Hiding and minimizing return at once, so they do not activate the window.
    switch (cmdShow) {
    case SW_HIDE:
        widget->hide();
        return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        return;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    // A bare X server activates nothing by itself, and keys go only to
    // the active window.
    if (widget->isWindow() && cmdShow != SW_SHOWNOACTIVATE) {
        ActivateWindow(*widget);
        // A child that has already been given the focus keeps it.
        if (widget->focusWidget() == nullptr) widget->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TWindow::SetFocus() {
    if (QWidget* widget = Widget()) widget->setFocus(Qt::OtherFocusReason);
}

void TWindow::Invalidate(bool erase) {
    // The area is in client coordinates, so it starts at (0, 0) wherever the client area lies in
    // the widget.
    if (IsWindow()) impl_->Invalidate(QRect(QPoint(0, 0), impl_->ClientRect().size()), erase);
}

void TWindow::InvalidateRect(const TRect& rect, bool erase) {
    if (IsWindow()) impl_->Invalidate(ToQRect(rect), erase);
}

// Paints now instead of waiting for the event loop. A repaint from inside a running paint would
// recurse, hence the Painting test.
void TWindow::UpdateWindow() {
    if (!IsWindow() || !impl_->Backing) return;
    const QRect area = impl_->Backing->Invalid();
    if (!impl_->PaintPending()) return;
    QWidget* widget = Widget();
    if (widget != nullptr && widget->isVisible() && !impl_->Painting)
        widget->repaint(area.translated(impl_->ClientRect().topLeft()));
}

void TWindow::SetCaption(const char* text) {
    title_ = text != nullptr ? text : "";
    if (QWidget* widget = Widget()) widget->setWindowTitle(QString::fromUtf8(title_));
}

std::string TWindow::GetWindowText() const {
    return title_;
}

// Moves the client area to the origin: (3, 3, 103, 53) becomes (0, 0, 100, 50).
TRect TWindow::GetClientRect() const {
    const TRect area = ClientArea();
    return TRect(0, 0, area.Width(), area.Height());
}

TRect TWindow::GetWindowRect() const {
    const QWidget* widget = Widget();
    if (widget == nullptr) return TRect();
    // Top-level windows include their frame and are already in screen coordinates; a child's
    // geometry is relative to its parent and must be mapped.
    const QRect frame = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    const QPoint origin =
        widget->isWindow() ? frame.topLeft() : widget->parentWidget()->mapToGlobal(frame.topLeft());
    return TRect(origin.x(), origin.y(), origin.x() + frame.width(), origin.y() + frame.height());
}

void TWindow::ClientToScreen(TPoint& point) const {
    const QWidget* widget = Widget();
    if (widget == nullptr) return;
    const TRect area = ClientArea();
    // mapToGlobal counts from the widget's corner, so the client area's offset is added first.
    // Without a window the point stays unchanged.
    point = ToTPoint(widget->mapToGlobal(ToQPoint(point) + ToQPoint(area.TopLeft())));
}

void TWindow::MoveWindow(int x, int y, int w, int h, bool) {
    QWidget* widget = Widget();
    // Before the window exists the numbers are kept in Attr, where Create picks them up.
    if (widget == nullptr) {
        Attr.X = x;
        Attr.Y = y;
        Attr.W = w;
        Attr.H = h;
        return;
    }
    // Equal minimum and maximum sizes mean a fixed size, which would hold setGeometry to the old
    // one; the limits move first.
    if (widget->minimumSize() == widget->maximumSize()) widget->setFixedSize(w, h);
    widget->setGeometry(x, y, w, h);
}

// Stores the colour without repainting.
void TWindow::SetBkgndColor(TColor color) {
    bkgndColor_ = color;
}

void TWindow::SetScrollRange(int bar, int minPos, int maxPos, bool) {
    // The bar is also the index into Scroll, so other values must stop here.
    if (bar != SB_VERT && bar != SB_HORZ) return;
    auto& state = impl_->Scroll[bar];
    state.Min = minPos;
    // A reversed range collapses to its minimum: 5 to 2 becomes 5 to 5, and the position follows
    // to 5.
    state.Max = std::max(minPos, maxPos);
    state.Pos = std::clamp(state.Pos, state.Min, state.Max);
    impl_->ApplyScroll(bar);
}

int TWindow::SetScrollPos(int bar, int pos, bool) {
    if (bar != SB_VERT && bar != SB_HORZ) return 0;
    auto& state = impl_->Scroll[bar];
    const int previous = state.Pos;
    // In a range of 0 to 10 at position 4, asking for 15 moves to 10 and returns 4.
    state.Pos = std::clamp(pos, state.Min, state.Max);
    impl_->ApplyScroll(bar);
    return previous;
}

int TWindow::GetScrollPos(int bar) const {
    if (bar != SB_VERT && bar != SB_HORZ) return 0;
    return impl_->Scroll[bar].Pos;
}

bool TWindow::SetTimer(unsigned timerId, unsigned milliseconds) {
    if (!IsWindow()) return false;
    // Restarting an id first stops its old Qt timer, which would otherwise run on with no entry to
    // stop it by. If starting then fails, the id has no timer left.
    KillTimer(timerId);
    const int qtId = impl_->startTimer(static_cast<int>(milliseconds));
    if (qtId == 0) return false;
    impl_->Timers[timerId] = qtId;
    return true;
}

bool TWindow::KillTimer(unsigned timerId) {
    const auto it = impl_->Timers.find(timerId);
    // An id that is not running gives false and changes nothing.
    if (it == impl_->Timers.end()) return false;
    impl_->killTimer(it->second);
    impl_->Timers.erase(it);
    return true;
}

int TWindow::MessageBox(const char* text, const char* caption, unsigned flags) {
    return ShowMessageBox(this, text, caption, flags);
}
