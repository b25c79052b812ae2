#include "platform/qt/PushButtonWidget.h"

#include "platform/Look.h"
#include "platform/qt/LookPainting.h"

#include <QPainter>

namespace {

// Inside the bevel and a pixel of face.
constexpr int FocusInset = 4;

} // namespace

TPushButtonWidget::TPushButtonWidget(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void TPushButtonWidget::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    // The plain look's style draws the default button's wider border itself.
    if (isDefault() && Ctl3dLook()) {
        painter.setPen(Qt::black);
        painter.drawRect(edge);
    }
    if (hasFocus())
        DrawFocusMark(painter, rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset));
}
