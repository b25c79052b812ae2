/*
 * Ties a window object to its Qt widget. Attach registers the widget, wires its scroll bars and
 * accelerators and installs the event filter, which turns Qt events into calls of the owner's
 * hooks. Painting is deferred: Invalidate records an area in the backing image and schedules a
 * paint event, which runs the owner's Paint through PaintPending and then shows the image.
 * MarkGone and Detach undo all this before the widget itself is deleted. A hook may destroy the
 * owner, so TStillAlive is made before such a call and asked after it.
 */
#include "platform/qt/WindowImpl.h"
#include "platform/qt/Geometry.h"

#include "platform/AcceleratorTable.h"
#include "platform/ScrollCodes.h"
#include "platform/TApplication.h"
#include "platform/TFrameWindow.h"
#include "platform/TPaintDC.h"
#include "platform/VirtualKeys.h"
#include "platform/qt/BackingImage.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/StillAlive.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include <vector>

namespace {

// Flags of key messages: the key was already down (auto-repeat).
constexpr unsigned KeyRepeatFlag = 0x4000;

// Maps widgets to their window objects. Attach adds an entry and Detach removes it, so a widget
// found here belongs to an attached window.
QHash<const QWidget*, TWindow*>& Registry() {
    static QHash<const QWidget*, TWindow*> registry;
    return registry;
}

// A widget counts as its own descendant.
bool Descends(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == ancestor) return true;
    }
    return false;
}

QRgb ToQRgb(TColor color) {
    return qRgb(color.Red(), color.Green(), color.Blue());
}

// Minimized is asked first, so a window that is both minimized and maximized reports
// SIZE_MINIMIZED.
unsigned SizeType(const QWidget& widget) {
    if (widget.isMinimized()) return SIZE_MINIMIZED;
    if (widget.isMaximized() || widget.isFullScreen()) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

unsigned ScrollCodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_THUMBTRACK;
    }
}

} // namespace

TWindowImpl::TWindowImpl(TWindow& owner) : Owner(owner) {}

TWindowImpl::~TWindowImpl() = default;

// A widget without an entry of its own, such as a scroll bar, resolves to the window that holds
// it.
TWindow* TWindowImpl::FromWidget(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (TWindow* window = Registry().value(w, nullptr)) return window;
    }
    return nullptr;
}

void TWindowImpl::Post(TWindow& window, std::function<void(TWindow&)> f) {
    TWindow* target = &window;
    // The check for life happens when the timer fires, not now, so the raw pointer is used only
    // while its object exists.
    QTimer::singleShot(0, qApp, WhileAlive(window, [target, f = std::move(f)] { f(*target); }));
}

void TWindowImpl::Attach(QWidget* widget) {
    Widget = widget;
    Attached = true;
    Registry().insert(widget, &Owner);
    widget->installEventFilter(this);
    // Qt may delete the widget by itself, for instance along with its parent. QPointers are
    // cleared before destroyed is emitted, so Detach then runs with a null Widget.
    connect(widget, &QObject::destroyed, this, [this] { Detach(); });
    if (auto* painting = dynamic_cast<TWindowWidget*>(widget)) {
        Backing =
            std::make_unique<TBackingImage>(ClientRect().size(), ToQRgb(Owner.GetBkgndColor()));
        Backing->Target()->AttachWidget(widget, ClientRect().topLeft());
        for (int bar : {SB_HORZ, SB_VERT}) {
            QScrollBar* scrollBar = ScrollBar(bar);
            if (scrollBar == nullptr) continue;
            scrollBar->setPageStep(1);
            ApplyScroll(bar);
            connect(scrollBar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
                QScrollBar* s = ScrollBar(bar);
                // Qt has already moved the slider position when it emits actionTriggered, but has
                // not yet taken it over as the value. With Pos 5, a line down reads 6 here; the
                // position is then set back to 5 and the owner gets SB_LINEDOWN with 6.
                const int thumb = s->sliderPosition();
                // The window moves the thumb itself (SetScrollPos), except
                // while the user drags it.
                if (action != QAbstractSlider::SliderMove) s->setSliderPosition(Scroll[bar].Pos);
                if (bar == SB_VERT)
                    Owner.EvVScroll(ScrollCodeOf(action), static_cast<unsigned>(thumb));
            });
            connect(scrollBar, &QAbstractSlider::sliderReleased, this, [this, bar] {
                QScrollBar* s = ScrollBar(bar);
                // Made before the hook: if EvVScroll destroys the owner, neither this object nor
                // the scroll bar may be touched afterwards.
                const TStillAlive alive(Owner);
                if (bar == SB_VERT)
                    Owner.EvVScroll(SB_THUMBPOSITION, static_cast<unsigned>(s->sliderPosition()));
                // The thumb rests where the window put it.
                if (alive) ApplyScroll(bar);
            });
        }
        painting->setFocusPolicy(Qt::StrongFocus);
        // Places the bars and the image once now, as later calls come only with resize events.
        LayOut();
    }
    InstallAccelerators();
    // Alt+F4 closes a top-level window that has a system menu, as its Close
    // entry does (where a window manager runs, it takes the key first).
    if (widget->isWindow() && (Owner.Attr.Style & WS_SYSMENU) != 0) {
        auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), widget);
        close->setContext(Qt::WindowShortcut);
        connect(close, &QShortcut::activated, this, [this] { Owner.SendMessage(WM_CLOSE); });
    }
}

// Makes one shortcut per table entry, with the modifiers combined into the key: FCONTROL and
// FSHIFT give Qt::CTRL and Qt::SHIFT on the same key. Entries whose key has no Qt counterpart are
// left out.
void TWindowImpl::InstallAccelerators() {
    if (Owner.Attr.AccelTable == 0) return;
    const auto* table = FindAcceleratorTable(Owner.Attr.AccelTable);
    if (table == nullptr) return;
    for (const TAccelerator& accel : *table) {
        int key = QtKeyOf(accel.Key);
        if (key == Qt::Key_unknown) continue;
        if ((accel.Flags & FSHIFT) != 0) key |= Qt::SHIFT;
        if ((accel.Flags & FCONTROL) != 0) key |= Qt::CTRL;
        if ((accel.Flags & FALT) != 0) key |= Qt::ALT;
        auto* shortcut = new QShortcut(QKeySequence(key), Widget.data());
        // In a child window the shortcut works only while the focus is on its widget or below it.
        shortcut->setContext(Widget->isWindow() ? Qt::WindowShortcut
                                                : Qt::WidgetWithChildrenShortcut);
        const unsigned command = accel.Command;
        connect(shortcut, &QShortcut::activated, this,
                [this, command] { Owner.DispatchCommand(command, nullptr, 1); });
    }
}

void TWindowImpl::MarkGone() {
    QWidget* widget = Widget.data();
    if (widget == nullptr) return;
    // The windows are collected before the first Detach, because Detach erases entries from the
    // registry that this loop walks.
    std::vector<TWindow*> gone{&Owner};
    for (auto it = Registry().cbegin(); it != Registry().cend(); ++it) {
        if (it.value() != &Owner && Descends(it.key(), widget)) gone.push_back(it.value());
    }
    // All are gone before any is hidden: hiding moves the focus, and no
    // focus hook may reach a window of this tree any more.
    std::vector<QPointer<QWidget>> widgets;
    for (TWindow* window : gone) {
        TWindowImpl& impl = *window->impl_;
        // Saved before Detach clears impl.Widget; the QPointer turns null by itself if a hook
        // deletes the widget meanwhile.
        widgets.emplace_back(impl.Widget.data());
        impl.Detach();
    }
    for (const QPointer<QWidget>& w : widgets) {
        if (w) w->hide();
    }
    // Deletion waits for the event loop, so a call from within one of the widget's own events does
    // not destroy it while Qt still uses it. Child widgets go with it.
    widget->deleteLater();
}

void TWindowImpl::Detach() {
    // Both MarkGone and the destroyed signal lead here; the flag lets the teardown and WindowGone
    // run once per Attach.
    if (!Attached) return;
    Attached = false;
    QWidget* widget = Widget.data();
    for (const auto& [id, qtId] : Timers)
        killTimer(qtId);
    Timers.clear();
    if (widget != nullptr) {
        // Scroll bars and accelerators of a gone window send nothing more.
        widget->removeEventFilter(this);
        disconnect(widget, nullptr, this, nullptr);
        // The search covers the whole subtree, widgets of child windows included, but only
        // connections received by this object are cut.
        for (QObject* child : widget->findChildren<QObject*>())
            disconnect(child, nullptr, this, nullptr);
        // Paint events can still arrive until the widget is deleted; without its impl_ the widget
        // ignores them.
        if (auto* painting = dynamic_cast<TWindowWidget*>(widget)) painting->Orphan();
    }
    // Searched by owner rather than by widget, since Widget is already null when Qt destroyed the
    // widget first.
    for (auto it = Registry().begin(); it != Registry().end();) {
        it = it.value() == &Owner ? Registry().erase(it) : std::next(it);
    }
    Widget = nullptr;
    // The target is shared, so it is told to forget the widget instead of keeping a pointer to it.
    if (Backing) Backing->Target()->AttachWidget(nullptr, QPoint());

    // WindowGone may delete the owner; then no member is read again and neither the parent nor the
    // application is told.
    const TStillAlive alive(Owner);
    Owner.WindowGone();
    if (!alive) return;
    if (Owner.parent_ != nullptr) Owner.parent_->ChildGone(&Owner);
    TApplication* app = TApplication::Current();
    // The end of the main window ends the event loop, with exit code 0.
    if (app != nullptr && static_cast<TWindow*>(app->GetMainWindow()) == &Owner)
        QCoreApplication::exit(0);
}

// A bar takes its room as soon as it exists, visible or not. In a widget 200 wide with a bar of
// 16, right() goes from 199 to 183, which leaves a width of 184. Without a widget the result is a
// null rectangle.
QRect TWindowImpl::ClientRect() const {
    const QWidget* widget = Widget.data();
    if (widget == nullptr) return QRect();
    QRect area = widget->rect();
    if (const auto* painting = dynamic_cast<const TWindowWidget*>(widget)) {
        if (painting->VScroll != nullptr)
            area.setRight(area.right() - painting->VScroll->sizeHint().width());
        if (painting->HScroll != nullptr)
            area.setBottom(area.bottom() - painting->HScroll->sizeHint().height());
    }
    return area;
}

// Null when the widget is not a TWindowWidget or lacks that bar, so callers have to check.
QScrollBar* TWindowImpl::ScrollBar(int bar) const {
    const auto* painting = dynamic_cast<const TWindowWidget*>(Widget.data());
    if (painting == nullptr) return nullptr;
    return bar == SB_VERT ? painting->VScroll : painting->HScroll;
}

void TWindowImpl::ApplyScroll(int bar) {
    QScrollBar* scrollBar = ScrollBar(bar);
    if (scrollBar == nullptr) return;
    // Positions set by the program must not come back as signals.
    const QSignalBlocker blocker(scrollBar);
    // The range goes first because the slider clamps its value to the current range: going from
    // 0..10 to 0..100 with Pos 50, setting the value first would leave it at 10.
    scrollBar->setRange(Scroll[bar].Min, Scroll[bar].Max);
    scrollBar->setValue(Scroll[bar].Pos);
    // An empty range leaves nothing to scroll, so the bar is disabled.
    scrollBar->setEnabled(Scroll[bar].Max > Scroll[bar].Min);
}

// Puts the bars beside the client area and fits the image to it. With a client width of 184 in a
// widget of 200, the vertical bar starts at x = 184 and is 16 wide.
void TWindowImpl::LayOut() {
    auto* painting = dynamic_cast<TWindowWidget*>(Widget.data());
    if (painting == nullptr) return;
    const QRect area = ClientRect();
    if (painting->VScroll != nullptr)
        painting->VScroll->setGeometry(area.right() + 1, 0, painting->width() - area.width(),
                                       area.height());
    if (painting->HScroll != nullptr)
        painting->HScroll->setGeometry(0, area.bottom() + 1, area.width(),
                                       painting->height() - area.height());
    if (Backing) {
        const QSize old = Backing->Place(area, ToQRgb(Owner.GetBkgndColor()));
        // Newly uncovered pixels are painted by the window.
        const QSize now = Backing->Target()->Image().size();
        // Growing from 100x80 to 150x100 invalidates a strip 50 wide at x = 100 and one 20 high at
        // y = 80, which overlap in the corner. Shrinking invalidates nothing.
        if (now.width() > old.width())
            Invalidate(QRect(old.width(), 0, now.width() - old.width(), now.height()), true);
        if (now.height() > old.height())
            Invalidate(QRect(0, old.height(), now.width(), now.height() - old.height()), true);
    }
}

// The rectangle is in client coordinates and is moved to widget coordinates only for Qt. update()
// merely schedules a paint event, so no hook runs from here.
void TWindowImpl::Invalidate(const QRect& clientRect, bool erase) {
    if (!Backing || Widget.isNull()) return;
    const QRect area = Backing->Invalidate(clientRect, erase);
    if (area.isEmpty()) return;
    Widget->update(area.translated(ClientRect().topLeft()));
}

bool TWindowImpl::PaintPending() {
    // While Paint runs, a nested request returns false instead of entering Paint again.
    if (!Backing || Painting) return false;
    const TStillAlive alive(Owner);
    Painting = true;
    const bool painted = Backing->PaintPending(
        [this](const std::shared_ptr<TDCTarget>& target, const TRect& area, bool erase) {
            TPaintDC dc(target, area);
            // The background is filled before Paint, so the owner draws on top of it.
            if (erase) dc.FillRect(area, Owner.GetBkgndColor());
            // Paint gets a copy of its own, as area is const.
            TRect rect = area;
            Owner.Paint(dc, erase, rect);
        });
    // If Paint destroyed the owner, the flag went with it and must not be written.
    if (alive) Painting = false;
    return painted;
}

// Keeps Owner.Attr in step with the widget. While a top-level window is minimized, maximized or
// full screen, the position and size it will return to are stored instead, so Attr does not take
// on the temporary ones.
void TWindowImpl::TrackGeometry() {
    QWidget* widget = Widget.data();
    if (widget == nullptr) return;
    TWindow::TAttr& attr = Owner.Attr;
    if (widget->isWindow() &&
        (widget->isMinimized() || widget->isMaximized() || widget->isFullScreen())) {
        const QRect normal = widget->normalGeometry();
        if (normal.isValid()) {
            attr.X = normal.x();
            attr.Y = normal.y();
            attr.W = normal.width();
            attr.H = normal.height();
        }
        return;
    }
    // The client geometry: it is what Create and MoveWindow set, so the
    // values come back unchanged whatever frame the desktop draws.
    const QRect geometry = widget->geometry();
    attr.X = geometry.x();
    attr.Y = geometry.y();
    attr.W = geometry.width();
    attr.H = geometry.height();
}

// Returns true when the key is used up. The flag is cleared before the hook and read after it, so
// only a request for default handling made during this very call lets the key go on to Qt.
bool TWindowImpl::DispatchKey(QEvent* event, bool down) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt sends a release with each auto-repeat. Swallowing those makes a held key arrive as
    // several downs, the repeated ones with KeyRepeatFlag, and a single up.
    if (!down && key->isAutoRepeat()) return true;
    const unsigned code = VirtualKeyOf(key->key());
    // Keys without a virtual key code go on to Qt without a hook call.
    if (code == 0) return false;
    const unsigned flags = key->isAutoRepeat() ? KeyRepeatFlag : 0;
    DefaultRequested = false;
    if (down)
        Owner.EvKeyDown(code, 1, flags);
    else
        Owner.EvKeyUp(code, 1, flags);
    return !DefaultRequested;
}

// Returning true keeps the event from the widget. Resize, move, state and focus events return
// false whatever the hook does, because the widget needs them too.
bool TWindowImpl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Widget.data()) return false;
    const TStillAlive alive(Owner);
    switch (event->type()) {
    case QEvent::KeyPress:
        return DispatchKey(event, true);
    case QEvent::KeyRelease:
        return DispatchKey(event, false);
    case QEvent::Resize: {
        // The bars, the image and Attr are up to date before EvSize, so the hook can use the new
        // client area.
        LayOut();
        TrackGeometry();
        const TRect area = Owner.ClientArea();
        DefaultRequested = false;
        // The state comes from the top-level window, as a child widget is not minimized or
        // maximized itself.
        Owner.EvSize(SizeType(*Widget->window()), area.Size());
        return false;
    }
    case QEvent::Move:
        TrackGeometry();
        return false;
    case QEvent::WindowStateChange:
        TrackGeometry();
        return false;
    case QEvent::Close:
        // Qt must not close the widget by itself: the event is refused and EvClose decides what
        // happens.
        event->ignore();
        Owner.EvClose();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) return false;
        unsigned keys = MK_RBUTTON;
        if ((mouse->modifiers() & Qt::ShiftModifier) != 0) keys |= MK_SHIFT;
        if ((mouse->modifiers() & Qt::ControlModifier) != 0) keys |= MK_CONTROL;
        if ((mouse->buttons() & Qt::LeftButton) != 0) keys |= MK_LBUTTON;
        // Hooks get positions relative to the client area, not to the widget.
        const QPoint p = mouse->position().toPoint() - ClientRect().topLeft();
        DefaultRequested = false;
        Owner.EvRButtonDown(keys, ToTPoint(p));
        // alive is asked first; DefaultRequested cannot be read once the owner is gone.
        return alive && !DefaultRequested;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // A purely horizontal turn has no vertical delta and is left to Qt.
        if (delta == 0) return false;
        unsigned keys = 0;
        if ((wheel->modifiers() & Qt::ShiftModifier) != 0) keys |= MK_SHIFT;
        if ((wheel->modifiers() & Qt::ControlModifier) != 0) keys |= MK_CONTROL;
        const QPoint p = wheel->position().toPoint() - ClientRect().topLeft();
        DefaultRequested = false;
        Owner.EvMouseWheel(keys, delta, ToTPoint(p));
        return alive && !DefaultRequested;
    }
    case QEvent::FocusIn:
        DefaultRequested = false;
        Owner.EvSetFocus();
        return false;
    case QEvent::FocusOut:
        DefaultRequested = false;
        Owner.EvKillFocus();
        return false;
    default:
        return false;
    }
}

void TWindowImpl::timerEvent(QTimerEvent* event) {
    for (const auto& [id, qtId] : Timers) {
        if (qtId == event->timerId()) {
            // The id is copied and the loop left right after the hook, because EvTimer may change
            // Timers, which would invalidate the iteration.
            const unsigned timerId = id;
            Owner.EvTimer(timerId);
            return;
        }
    }
}

TWindowWidget::TWindowWidget(TWindowImpl& impl, QWidget* parent) : QWidget(parent), impl_(&impl) {
    // Qt leaves out its own background fill before paintEvent; the client pixels come from the
    // backing image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TWindowWidget::paintEvent(QPaintEvent* event) {
    if (impl_ == nullptr || !impl_->Backing) return;
    impl_->PaintPending();
    // Paint may have closed the window, in which case Detach has called Orphan and there is
    // nothing left to show.
    if (impl_ == nullptr) return;
    QPainter painter(this);
    impl_->Backing->Show(painter, event->rect(), impl_->ClientRect());
}

// QWidget ignores keys by default, which would hand them to the parent widget. Accepting ends the
// key here, even when the event filter let it through.
void TWindowWidget::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void TWindowWidget::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}
