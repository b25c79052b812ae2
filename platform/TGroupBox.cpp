/*
 * Paints a titled outline in a widget that lets the mouse through and refuses the focus, with the
 * widget's window title as its caption.
 */
#include "platform/TGroupBox.h"

#include "platform/qt/LookPainting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class TGroupWidget : public QWidget {
public:
    explicit TGroupWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // Changing the title of a child widget does not repaint it by itself.
        connect(this, &QWidget::windowTitleChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // Puts the top line at half the text height, so it meets the title's middle: a font height
        // of 16 gives y = 8.
        const int lineY = metrics.height() / 2;
        DrawGroupFrame(painter, rect().adjusted(0, lineY, 0, 0));
        const QString title = windowTitle();
        if (title.isEmpty()) return;
        // The title interrupts the top line.
        const int left = metrics.averageCharWidth();
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
        QRect textRect =
            metrics.boundingRect(QRect(left + 2, 0, width() - left - 4, height()), flags, title);
        // Erases the line behind the title and 2 pixels to either side, so it must follow the
        // frame and precede the text.
        painter.fillRect(textRect.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(textRect, flags, title);
    }
};

} // namespace

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

QWidget* TGroupBox::MakeWidget(QWidget* parentWidget) {
    return new TGroupWidget(parentWidget);
}
