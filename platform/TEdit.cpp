/*
 * Keeps an edit field's text within two limits and mirrors it in text_, which can be read and set
 * without a window. SetText fits the text before showing it, while typed input passes through a
 * validator that uses the same Fitted function. Each change in the widget is written back to
 * text_, from which GetText and Transfer read.
 */
#include "platform/TEdit.h"

#include "platform/qt/StillAlive.h"
#include "text/TextLimit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

#include <cstring>
#include <functional>
#include <utility>

namespace {

// Refuses nothing: what does not fit the limits is cut away.
class TLimits : public QValidator {
public:
    TLimits(QObject* parent, std::function<std::string(std::string_view)> fit)
        : QValidator(parent), fit_(std::move(fit)) {}
    State validate(QString& input, int& pos) const override {
        const QByteArray utf8 = input.toUtf8();
        const std::string fitted = fit_(std::string_view(utf8.constData(), utf8.size()));
        // Fitting can just shorten the text, so equal byte counts mean nothing was cut. After a
        // cut from 10 characters to 7, a cursor at 9 moves to 7.
        if (fitted.size() != static_cast<std::size_t>(utf8.size())) {
            input = QString::fromUtf8(fitted.data(), static_cast<qsizetype>(fitted.size()));
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }

private:
    std::function<std::string(std::string_view)> fit_;
};

// The dialog's focus selects the whole text, so typing replaces it; a click
// puts the cursor where it lands.
class TEditWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // TDialog::FocusEntry passes the Tab reasons, so the field is also selected when the
        // dialog opens on it or an arrow key reaches it.
        switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::ActiveWindowFocusReason:
            selectAll();
            break;
        default:
            break;
        }
    }
};

} // namespace

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit, TModule* module)
    : TControl(parent, resourceId, module), textLimit_(textLimit) {}

QWidget* TEdit::MakeWidget(QWidget* parentWidget) {
    auto* edit = new TEditWidget(parentWidget);
    // The edit owns the validator. Limits are read through the dialog control at each check, so
    // later changes apply without a new validator.
    edit->setValidator(new TLimits(edit, [this](std::string_view text) { return Fitted(text); }));
    edit->setText(QString::fromUtf8(text_));
    edit->setFocusPolicy(Qt::StrongFocus);
    // The text outlives the window, for callers that read it after a close.
    QObject::connect(
        edit, &QLineEdit::textChanged, edit,
        WhileAlive(*this, [this](const QString& text) { text_ = text.toStdString(); }));
    return edit;
}

std::string TEdit::Fitted(std::string_view text) const {
    // The second limit works on what the first has left, so the result meets both.
    return FitCharLimit(FitTextLimit(text, textLimit_), maxChars_);
}

void TEdit::SetText(const char* text) {
    // Null counts as empty text. The copy is stored first, so it holds even when there is no
    // widget.
    text_ = Fitted(text != nullptr ? text : "");
    if (auto* edit = qobject_cast<QLineEdit*>(Widget())) edit->setText(QString::fromUtf8(text_));
}

std::string TEdit::GetText() const {
    return text_;
}

int TEdit::GetText(char* buffer, int size) const {
    return CopyToBuffer(GetText(), buffer, size);
}

void TEdit::LimitText(unsigned textLimit) {
    textLimit_ = textLimit;
    // Setting the current text again cuts it to the new limit at once.
    SetText(GetText().c_str());
}

void TEdit::LimitChars(unsigned maxChars) {
    maxChars_ = maxChars;
    SetText(GetText().c_str());
}

void TEdit::SetSelection(int start, int end) {
    auto* edit = qobject_cast<QLineEdit*>(Widget());
    if (edit == nullptr) return;
    const int length = static_cast<int>(edit->text().size());
    // A negative end means the end of the text: with length 5, (2, -1) selects 3 characters from
    // 2. A start past the end gives an empty selection, so (8, 3) becomes position 3, length 0.
    const int last = end < 0 ? length : std::min(end, length);
    edit->setSelection(std::min(start, last), last - std::min(start, last));
}

void TEdit::Transfer(void* field, TTransferDirection direction) {
    auto* text = static_cast<char*>(field);
    if (direction == tdGetData) {
        // The field is a char array of textLimit_ bytes, so that limit is also the buffer size.
        CopyToBuffer(GetText(), text, static_cast<int>(textLimit_));
    } else {
        // strnlen stops at the field's size, so a field filled to its last byte needs no
        // terminator.
        SetText(std::string(text, strnlen(text, textLimit_)).c_str());
    }
}
