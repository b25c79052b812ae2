/*
 * Stacks an optional menu bar above one client window and routes commands among the focus window,
 * the frame and the client. The constructor adopts the client; SetupWindow then builds the menu,
 * applies the icon, creates the client inside the layout and settles the size last, since that
 * depends on both menu and client. A menu or icon id given before the widget exists is only
 * stored, and SetupWindow applies it. Menu picks enter through DispatchCommand, which offers the
 * command to one EvCommand after another until one takes it.
 */
#include "platform/TFrameWindow.h"

#include "platform/ImageResources.h"
#include "platform/TApplication.h"
#include "platform/qt/MenuBuilder.h"
#include "platform/qt/StillAlive.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

// The frame's widget: an optional menu bar above the client.
class TFrameWidget : public QWidget {
public:
    explicit TFrameWidget(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
        // FitToClient adds only the menu's height to the client's size, so a margin here would
        // make the client smaller than asked.
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
    }
    QVBoxLayout& Layout() { return *layout_; }

private:
    QVBoxLayout* layout_;
};

constexpr int DefaultFrameWidth = 640;
constexpr int DefaultFrameHeight = 400;

} // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                           TModule* module)
    : TWindow(parent, title, module), client_(client), shrinkToClient_(shrinkToClient) {
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    if (client_ != nullptr) {
        client_->SetParent(this);
        // As a client it is a plain child: the frame has the caption.
        client_->Attr.Style = (client_->Attr.Style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME)) |
                              WS_CHILD | WS_VISIBLE;
    }
}

QWidget* TFrameWindow::CreateWidget(QWidget* parentWidget) {
    auto* widget = new TFrameWidget(parentWidget);
    // One default dimension is enough to replace both: W = 300 with a default H still starts at
    // 640 x 400.
    if (Attr.W == CW_USEDEFAULT || Attr.H == CW_USEDEFAULT)
        widget->resize(DefaultFrameWidth, DefaultFrameHeight);
    return widget;
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    auto* widget = static_cast<TFrameWidget*>(Widget());
    BuildMenuBar();
    if (iconResId_ != 0) SetIcon(GetModule(), iconResId_);
    // If the client cannot be created the frame stays without one, and FitToClient's IsWindow test
    // then skips the shrinking.
    if (client_ != nullptr && client_->Create()) {
        QWidget* clientWidget = TWindowImpl::WidgetOf(*client_);
        widget->Layout().addWidget(clientWidget, 1);
        // Focus given to the frame itself lands in the client.
        widget->setFocusProxy(clientWidget);
    }
    FitToClient();
}

// A sizeable frame takes the client's size once and can be resized afterwards; one without
// WS_THICKFRAME is locked, either to the client through the layout or to its present size.
void TFrameWindow::FitToClient() {
    QWidget* widget = Widget();
    const bool sizeable = (Attr.Style & WS_THICKFRAME) != 0;
    if (shrinkToClient_ && client_ != nullptr && client_->IsWindow()) {
        QWidget* clientWidget = TWindowImpl::WidgetOf(*client_);
        const QSize clientSize = clientWidget->size();
        if (sizeable) {
            // Drops the client's minimum so that the user can make the frame smaller than it
            // started.
            clientWidget->setMinimumSize(0, 0);
            // The size hint is used because the bar may not have been laid out yet. A client of
            // 300 x 200 under a bar of 20 gives a frame of 300 x 220.
            const int menuHeight = widget->layout()->menuBar() != nullptr
                                       ? widget->layout()->menuBar()->sizeHint().height()
                                       : 0;
            widget->resize(clientSize.width(), clientSize.height() + menuHeight);
        } else {
            // The frame follows the client: its size comes from the layout.
            clientWidget->setFixedSize(clientSize);
            widget->layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
        widget->layout()->activate();
    } else if (!sizeable) {
        widget->setFixedSize(widget->size());
    }
}

void TFrameWindow::BuildMenuBar() {
    QWidget* widget = Widget();
    if (widget == nullptr || menuResId_ == 0) return;
    const TMenuTemplate* menu = FindMenuTemplate(menuResId_);
    if (menu == nullptr) return;
    auto* bar = new QMenuBar(widget);
    // The callback captures this, hence the WhileAlive wrapper.
    BuildMenu(*bar, *menu,
              WhileAlive(*this, [this](unsigned id) { DispatchCommand(id, nullptr, 0); }));
    if (QLayout* layout = widget->layout()) {
        // The layout does not delete a bar it replaces, so a second AssignMenu would leave the old
        // one behind as a child of the frame.
        delete layout->menuBar();
        layout->setMenuBar(bar);
    }
}

bool TFrameWindow::AssignMenu(int menuResId) {
    // An unknown id leaves the present menu in place.
    if (FindMenuTemplate(menuResId) == nullptr) return false;
    menuResId_ = menuResId;
    BuildMenuBar();
    return true;
}

bool TFrameWindow::SetIcon(TModule*, int resId) {
    iconResId_ = resId;
    QWidget* widget = Widget();
    // Without a widget the result only tells whether the icon is registered; the image is decoded
    // when SetupWindow calls again.
    if (widget == nullptr) return FindIconResource(resId).has_value();
    const auto data = FindIconResource(resId);
    if (!data) return false;
    QPixmap pixmap;
    if (!pixmap.loadFromData(data->data(), static_cast<uint>(data->size()))) return false;
    widget->setWindowIcon(QIcon(pixmap));
    return true;
}

const char* TFrameWindow::GetClassName() {
    return "KvoFrame";
}

TRect TFrameWindow::ClientArea() const {
    QWidget* widget = Widget();
    if (widget == nullptr) return TRect();
    int top = 0;
    if (QLayout* layout = widget->layout(); layout != nullptr && layout->menuBar() != nullptr)
        top = layout->menuBar()->height();
    return TRect(0, top, widget->width(), widget->height());
}

bool TFrameWindow::EvCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    if (TWindow::EvCommand(id, control, notifyCode)) return true;
    if (control == nullptr && id == CM_EXIT) {
        TApplication* app = GetApplication();
        // Without a main window the frame closes itself.
        TWindow* main = app != nullptr ? app->GetMainWindow() : nullptr;
        (main != nullptr ? main : this)->SendMessage(WM_CLOSE);
        return true;
    }
    return false;
}

bool TFrameWindow::DispatchCommand(unsigned id, TWindow* control, unsigned notifyCode) {
    if (!IsWindow()) return false;
    if (control != nullptr) return EvCommand(id, control, notifyCode);
    // The focus window and its parents up to the frame, the frame, then
    // the client. A handler may destroy windows: stop once one took it.
    std::vector<TWindow*> chain;
    // Stays false when the focus is outside this frame; the collected chain is then ignored, and
    // only the frame and its client are asked.
    bool inFrame = false;
    for (TWindow* w = TWindowImpl::FromWidget(QApplication::focusWidget()); w != nullptr;
         w = w->GetParent()) {
        if (w == this) {
            inFrame = true;
            break;
        }
        chain.push_back(w);
    }
    bool clientTried = false;
    if (inFrame) {
        for (TWindow* w : chain) {
            // Remembers that the client was in the focus chain, so that it is not asked a second
            // time after the frame.
            clientTried = clientTried || w == client_;
            if (w->IsWindow() && w->EvCommand(id, nullptr, notifyCode)) return true;
        }
    }
    if (EvCommand(id, nullptr, notifyCode)) return true;
    return !clientTried && client_ != nullptr && client_->IsWindow() &&
           client_->EvCommand(id, nullptr, notifyCode);
}

void TFrameWindow::ChildGone(TWindow* child) {
    // A frame whose own window is already gone has nothing left to close.
    if (child != client_ || !IsWindow()) return;
    // Told that its client's window is gone, the frame closes itself, from
    // the message loop as a close request would.
    TWindowImpl::Post(*this, [](TWindow& frame) {
        // Tested again because the frame's window may have gone between posting and running.
        if (frame.IsWindow()) frame.SendMessage(WM_CLOSE);
    });
}
