/*
 * Shows template text, an icon or a black frame in a widget that paints itself by style. Text
 * passes through SetText, which cuts it to the limit and stores it as the window caption; the
 * widget then draws its window title. The caption is therefore the single place where the text is
 * kept.
 */
#include "platform/TStatic.h"

#include "platform/ImageResources.h"
#include "platform/qt/LookPainting.h"
#include "text/TextLimit.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

namespace {

class TStaticWidget : public QWidget {
public:
    TStaticWidget(QWidget* parent, std::uint32_t style, int iconResId)
        : QWidget(parent), style_(style) {
        setFocusPolicy(Qt::NoFocus);
        const std::uint32_t kind = style & SS_TYPEMASK;
        // Clicks pass through the frame to the widgets it surrounds.
        if (kind == SS_BLACKFRAME) setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a resource for the id the pixmap stays null and nothing is painted.
        if (kind == SS_ICON) {
            if (const auto data = FindIconResource(iconResId))
                icon_.loadFromData(data->data(), static_cast<uint>(data->size()));
        }
        // A new caption reaches the widget as its window title, and Qt does not repaint the
        // contents for that by itself.
        connect(this, &QWidget::windowTitleChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        switch (style_ & SS_TYPEMASK) {
        case SS_BLACKFRAME:
            DrawBlackFrame(painter, rect());
            return;
        case SS_ICON:
            // Icons keep their own size, as the template's size is a hint.
            if (!icon_.isNull()) painter.drawPixmap(0, 0, icon_);
            return;
        default:
            break;
        }
        int flags = Qt::AlignTop | Qt::TextWordWrap;
        switch (style_ & SS_TYPEMASK) {
        case SS_CENTER:
            flags |= Qt::AlignHCenter;
            break;
        case SS_RIGHT:
            flags |= Qt::AlignRight;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
        }
        // Underlines the letter after an ampersand; with SS_NOPREFIX the ampersand is drawn as it
        // is.
        if ((style_ & SS_NOPREFIX) == 0) flags |= Qt::TextShowMnemonic;
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.drawText(rect(), flags, windowTitle());
    }

private:
    std::uint32_t style_;
    QPixmap icon_;
};

} // namespace

TStatic::TStatic(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {
    // Goes through SetText so that the template's text obeys the limit as well.
    SetText(Template().Text.c_str());
}

void TStatic::SetText(const char* text) {
    // The qualified call matters: SetCaption is overridden to call SetText, so an unqualified call
    // would recurse without end.
    TWindow::SetCaption(FitTextLimit(text != nullptr ? text : "", textLimit_).c_str());
}

int TStatic::GetText(char* buffer, int size) const {
    return CopyToBuffer(GetWindowText(), buffer, size);
}

int TStatic::GetTextExtent(std::string_view text) const {
    const QWidget* widget = Widget();
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Before the widget exists this measures with the application's default font, so the result
    // can differ from the later one.
    return QFontMetrics(widget != nullptr ? widget->font() : QFont()).horizontalAdvance(string);
}

QWidget* TStatic::MakeWidget(QWidget* parentWidget) {
    return new TStaticWidget(parentWidget, Template().Style, Template().IconResId);
}
