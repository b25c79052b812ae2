/*
 * Puts a list box on the screen and hands its input to the owning TListBox, which paints the items
 * and answers clicks, keys and scrolling. Painting takes two stages: PaintPending has the owner
 * draw the invalid area into Image, then paintEvent copies Image to the widget. The handlers test
 * owner_ first, so without an owner the widget still shows its last image but passes no input on.
 */
#include "platform/qt/ListBoxWidget.h"

#include "platform/qt/LookPainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int WheelLines = 3;

} // namespace

TListBoxWidget::TListBoxWidget(TListBox& owner, QWidget* parent, bool border)
    : QWidget(parent), Image(QSize(1, 1), qRgb(255, 255, 255)),
      ScrollBar(new QScrollBar(Qt::Vertical, this)), owner_(&owner), border_(border) {
    // Qt then skips its own background fill; paintEvent has to cover the client area and the
    // border itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    ScrollBar->hide();
    // Using the scroll bar leaves the keyboard focus where it is.
    ScrollBar->setFocusPolicy(Qt::NoFocus);
    // valueChanged also fires when code sets the value, not just when the user drags the bar.
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (owner_ != nullptr) owner_->SetTopIndex(value);
    });
    Image.Target()->AttachWidget(this, ClientRect().topLeft());
}

TListBoxWidget::~TListBoxWidget() {
    // A context may share the target and outlive this widget, so the link is cut before the widget
    // goes.
    Image.Target()->AttachWidget(nullptr, QPoint());
}

QRect TListBoxWidget::ClientRect() const {
    const int border = border_ ? FieldBorderWidth() : 0;
    QRect area = rect().adjusted(border, border, -border, -border);
    // isVisibleTo asks whether the bar would show along with the list, so the answer is right even
    // before the list itself is on the screen.
    if (ScrollBar->isVisibleTo(this)) area.setRight(area.right() - ScrollBar->sizeHint().width());
    return area;
}

void TListBoxWidget::LayOut() {
    const int border = border_ ? FieldBorderWidth() : 0;
    const QRect inner = rect().adjusted(border, border, -border, -border);
    const int barWidth = ScrollBar->sizeHint().width();
    // QRect::right() is the last pixel inside, hence the + 1: with inner spanning 0 to 99 and a
    // bar 16 wide, the bar starts at 84 and ends at 99.
    ScrollBar->setGeometry(inner.right() - barWidth + 1, inner.top(), barWidth, inner.height());
    // Place returns the size before, so this is true just when the image changed size; all items
    // are then painted again.
    if (Image.Place(ClientRect(), qRgb(255, 255, 255)) != Image.Target()->Image().size())
        Image.InvalidateAll();
    update();
}

void TListBoxWidget::PaintPending() {
    // While redraw_ is off the invalid area stays recorded, and a later call paints it.
    if (owner_ == nullptr || !owner_->redraw_) return;
    Image.PaintPending([this](const std::shared_ptr<TDCTarget>&, const TRect& area, bool) {
        owner_->PaintItems(area);
    });
}

void TListBoxWidget::paintEvent(QPaintEvent* event) {
    // Must come before Show, or the old pixels would be copied to the screen.
    PaintPending();
    QPainter painter(this);
    Image.Show(painter, event->rect(), ClientRect());
    if (border_) DrawFieldBorder(painter, rect());
}

void TListBoxWidget::resizeEvent(QResizeEvent*) {
    // The image gets its new size before the owner adjusts the scroll bar.
    LayOut();
    if (owner_ != nullptr) owner_->SyncScrollBar();
}

void TListBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || owner_ == nullptr) return;
    setFocus(Qt::MouseFocusReason);
    // setFocus can run focusInEvent, and through it the owner's FocusChanged, before it returns,
    // so owner_ is tested again. The position passed on counts from the top of the client area,
    // without the border.
    if (owner_ != nullptr)
        owner_->Clicked(event->position().toPoint().y() - ClientRect().top(), false);
}

void TListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || owner_ == nullptr) return;
    owner_->Clicked(event->position().toPoint().y() - ClientRect().top(), true);
}

void TListBoxWidget::wheelEvent(QWheelEvent* event) {
    if (owner_ == nullptr) return;
    const int steps = event->angleDelta().y() / 120;
    // One notch away from the user is 120, so steps is 1 and a top index of 10 becomes 7.
    if (steps != 0) owner_->SetTopIndex(owner_->GetTopIndex() - steps * WheelLines);
    event->accept();
}

void TListBoxWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        if (owner_ != nullptr) owner_->KeyPressed(event->key());
        // Accepted even without an owner, so that these keys do not travel on to the parent
        // widget.
        event->accept();
        return;
    default:
        // Enter and Escape belong to the dialog.
        event->ignore();
    }
}

void TListBoxWidget::focusInEvent(QFocusEvent* event) {
    // The list keeps the focus while a popup of its own is up.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (owner_ != nullptr) owner_->FocusChanged(true);
}

void TListBoxWidget::focusOutEvent(QFocusEvent* event) {
    // Matches the test in focusInEvent, so the owner hears of neither half of a focus change
    // caused by a popup.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (owner_ != nullptr) owner_->FocusChanged(false);
}
