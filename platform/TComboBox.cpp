/*
 * Keeps a combo box's strings and selected index in the control and mirrors them into a Qt widget.
 * Changes made by the program update the control first and then the widget with its signals
 * blocked; the user's choice travels the other way, through currentIndexChanged. The widget class
 * turns popup and focus events into notification codes, which reach the parent only while
 * IsWindow() holds. Transfer moves the whole state to or from a TComboBoxData.
 */
#include "platform/TComboBox.h"

#include "platform/qt/ListBoxWidget.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/StillAlive.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

constexpr int TextMargin = 1;

class TComboWidget : public QComboBox {
public:
    TComboWidget(QWidget* parent, std::function<void(unsigned)> notify)
        : QComboBox(parent), notify_(std::move(notify)) {}

    void showPopup() override {
        notify_(CBN_DROPDOWN);
        // Set before Qt shows the list, because the popup can take the focus at once and
        // focusOutEvent must already know to keep quiet.
        popupOpen_ = true;
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        popupOpen_ = false;
        // Qt sets the chosen item after hiding the list.
        QPointer<TComboWidget> self(this);
        // The zero timer fires once control is back in the event loop, so CBN_SELCHANGE comes
        // before CBN_CLOSEUP.
        QTimer::singleShot(0, this, [self] {
            if (self) self->notify_(CBN_CLOSEUP);
        });
    }

protected:
    // With the focus, the shown text is highlighted: the platform's mark.
    void paintEvent(QPaintEvent* event) override {
        if (!hasFocus() || currentIndex() < 0) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QString text = option.currentText;
        option.currentText.clear();
        // This draws the frame and arrow only; the text follows by hand on top of its mark.
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        // Text 40 pixels wide gets a mark of 42, or less where the edit field is narrower.
        const int width =
            std::min(field.width(), fontMetrics().horizontalAdvance(text) + 2 * TextMargin);
        const QRect mark(field.left(), field.top() + 1, width, field.height() - 2);
        painter.fillRect(mark, SelectionBackground());
        painter.setPen(Qt::white);
        painter.drawText(mark.adjusted(TextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         text);
    }
    // The dropped list is part of the box: the focus stays while it is up.
    void focusInEvent(QFocusEvent* event) override {
        QComboBox::focusInEvent(event);
        // The flag keeps the two focus codes in pairs: focus returning from the popup sends no
        // second CBN_SETFOCUS, and CBN_KILLFOCUS is sent only after a CBN_SETFOCUS.
        if (popupOpen_ || hasFocusNotified_) return;
        hasFocusNotified_ = true;
        notify_(CBN_SETFOCUS);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QComboBox::focusOutEvent(event);
        if (popupOpen_ || !hasFocusNotified_) return;
        hasFocusNotified_ = false;
        notify_(CBN_KILLFOCUS);
    }

private:
    std::function<void(unsigned)> notify_;
    bool popupOpen_ = false;
    bool hasFocusNotified_ = false;
};

} // namespace

TComboBox::TComboBox(TWindow* parent, int resourceId, unsigned, TModule* module)
    : TControl(parent, resourceId, module) {}

QComboBox* TComboBox::Box() const {
    return qobject_cast<QComboBox*>(Widget());
}

QWidget* TComboBox::MakeWidget(QWidget* parentWidget) {
    auto* box = new TComboWidget(parentWidget, WhileAlive(*this, [this](unsigned code) {
                                     if (IsWindow()) NotifyParent(code);
                                 }));
    box->setFocusPolicy(Qt::StrongFocus);
    // The template's height includes the dropped list; the box itself is
    // as high as its text needs.
    const int listHeight = Attr.H;
    // The full template height had to be saved before this line, since the row count below needs
    // it. With a height of 100, a box of 24 and rows of 16, (100 - 24) / 16 gives 4 visible rows.
    Attr.H = std::min(Attr.H, box->sizeHint().height());
    const int rowHeight = std::max(1, box->fontMetrics().height());
    box->setMaxVisibleItems(std::max(1, (listHeight - Attr.H) / rowHeight));
    // The program's own changes come with the box's signals blocked, so
    // this is the user's choice.
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     WhileAlive(*this, [this](int index) {
                         // Stored before the parent hears of it, so a handler that calls
                         // GetSelIndex or GetText gets the new choice.
                         selIndex_ = index;
                         if (IsWindow()) NotifyParent(CBN_SELCHANGE);
                     }));
    return box;
}

void TComboBox::Rebuild() {
    QComboBox* box = Box();
    if (box == nullptr) return;
    // Clearing and refilling move Qt's current index, and an unblocked signal would overwrite
    // selIndex_ and notify the parent.
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& text : strings_)
        box->addItem(QString::fromUtf8(text));
    // Qt selects the first item added to an empty box; this puts back the real selection, -1
    // included.
    box->setCurrentIndex(selIndex_);
}

int TComboBox::AddString(const char* text) {
    int index = GetCount();
    const std::string value = text != nullptr ? text : "";
    if ((Template().Style & CBS_SORT) != 0) {
        // The search relies on strings_ being in CompareListText order already. Equal strings keep
        // their order of arrival, as upper_bound places the new one after them.
        index = static_cast<int>(std::upper_bound(strings_.begin(), strings_.end(), value,
                                                  [](const std::string& a, const std::string& b) {
                                                      return CompareListText(a, b) < 0;
                                                  }) -
                                 strings_.begin());
    }
    return InsertString(value.c_str(), index);
}

int TComboBox::InsertString(const char* text, int index) {
    // An index equal to the count appends, as does a negative one; a larger one is refused.
    if (index > GetCount()) return -1;
    if (index < 0) index = GetCount();
    strings_.insert(strings_.begin() + index, text != nullptr ? text : "");
    // The selection stays with its string, not its position: with 2 selected, an insertion at 0, 1
    // or 2 makes it 3. No selection (-1) is below every valid index and stays.
    if (selIndex_ >= index) ++selIndex_;
    if (QComboBox* box = Box()) {
        const QSignalBlocker blocker(box);
        box->insertItem(index, QString::fromUtf8(strings_[static_cast<std::size_t>(index)]));
        box->setCurrentIndex(selIndex_);
    }
    return index;
}

int TComboBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return -1;
    strings_.erase(strings_.begin() + index);
    // Removing the selected string leaves nothing selected; removing an earlier one moves the
    // selection down, so with 4 selected, deleting 1 gives 3.
    if (selIndex_ == index)
        selIndex_ = -1;
    else if (selIndex_ > index)
        --selIndex_;
    Rebuild();
    return GetCount();
}

void TComboBox::ClearList() {
    strings_.clear();
    selIndex_ = -1;
    Rebuild();
}

std::string TComboBox::GetString(int index) const {
    // GetText relies on this to turn a selection of -1 into an empty string.
    if (index < 0 || index >= GetCount()) return {};
    return strings_[static_cast<std::size_t>(index)];
}

int TComboBox::SetSelIndex(int index) {
    // An outside index does not leave the old selection in place: it clears it.
    if (index < -1 || index >= GetCount()) {
        index = -1;
    }
    selIndex_ = index;
    if (QComboBox* box = Box()) {
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(index);
    }
    return index;
}

std::string TComboBox::GetText() const {
    return GetString(selIndex_);
}

void TComboBox::ShowList(bool show) {
    QComboBox* box = Box();
    if (box == nullptr) return;
    if (show)
        box->showPopup();
    else
        box->hidePopup();
}

void TComboBox::Transfer(void* field, TTransferDirection direction) {
    // The cast is unchecked, so field must point to a live TComboBoxData.
    auto& data = *static_cast<TComboBoxData*>(field);
    if (direction == tdGetData) {
        data.Clear();
        for (const std::string& text : strings_)
            data.AddString(text.c_str());
        // Comes after the strings, because Select accepts an index only if it lies within those
        // already added.
        data.Select(selIndex_);
        return;
    }
    // Any direction other than tdGetData replaces the control's list with the record's.
    strings_ = data.GetStrings();
    selIndex_ = data.GetSelIndex();
    Rebuild();
}
