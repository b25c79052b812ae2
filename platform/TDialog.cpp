/*
 * Turns a dialog template into a window and runs it, modally or not. The constructor finds the
 * template and sizes the window in units of the dialog font; SetupWindow then makes objects for
 * unbound entries, stacks the widgets, loads the transfer record and places the focus.
 * TDialogWidget passes Enter and Escape to PressEnter and PressEscape, and focus moves to
 * NavigationKey. Button ids travel as commands through EvCommand, where IDOK and IDCANCEL reach
 * CmOk and CmCancel. EndDialog destroys the window, and in a modal run WindowGone stops the event
 * loop in which Execute waits.
 */
#include "platform/TDialog.h"

#include "platform/DialogGroups.h"
#include "platform/TButton.h"
#include "platform/TCheckBox.h"
#include "platform/TComboBox.h"
#include "platform/TControl.h"
#include "platform/TEdit.h"
#include "platform/TFont.h"
#include "platform/TGroupBox.h"
#include "platform/TListBox.h"
#include "platform/TRadioButton.h"
#include "platform/TStatic.h"
#include "platform/qt/DialogWidget.h"
#include "platform/qt/FontImpl.h"
#include "platform/qt/LookPainting.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/StillAlive.h"
#include "platform/qt/WindowImpl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char* DialogFace = "IPAGothic";
constexpr int DialogFontHeight = 16;

// Rounded as the platform's own mapping: n * base / divisor.
int Scale(int n, int base, int divisor) {
    // The product is widened before multiplying so it cannot overflow int. Halves round away from
    // zero on both sides: 2 * 7 / 4 is 3.5 and gives (14 + 2) / 4 = 4, while -2 gives -4.
    const long long product = static_cast<long long>(n) * base;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor
                                         : -((-product + half) / divisor));
}

bool IsPushButton(const TControlTemplate& entry) {
    // The button kind is a value within the masked bits, not a flag, so it must be compared after
    // masking.
    const std::uint32_t kind = entry.Style & BS_TYPEMASK;
    return entry.Class == TControlClass::Button &&
           (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

// Covers manual and automatic radio buttons alike. Code that checks or unchecks buttons by itself
// must also test for BS_AUTORADIOBUTTON.
bool IsRadio(const TControlTemplate& entry) {
    const std::uint32_t kind = entry.Style & BS_TYPEMASK;
    return entry.Class == TControlClass::Button &&
           (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

bool IsOutline(const TControlTemplate& entry) {
    return (entry.Class == TControlClass::Button && (entry.Style & BS_TYPEMASK) == BS_GROUPBOX) ||
           (entry.Class == TControlClass::Static && (entry.Style & SS_TYPEMASK) == SS_BLACKFRAME);
}

} // namespace

// Does not return, so callers go on to use the pointer or range they have just checked.
void DialogProgrammingError(const char* what, int resId, int id) {
    std::fprintf(stderr, "kvo: dialog %d: %s (control %d)\n", resId, what, id);
    std::abort();
}

TDialogWidget::TDialogWidget(QWidget* parent, std::function<void(int)> onKey,
                             std::function<bool(int, bool)> onNavigate)
    : QWidget(parent), onKey_(std::move(onKey)), onNavigate_(std::move(onNavigate)) {}

void TDialogWidget::WatchArrows(QWidget& control) {
    // An event filter sees a key before the control does, so the dialog can take the arrows before
    // a button handles them itself.
    control.installEventFilter(this);
}

bool TDialogWidget::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab of every control end up here.
    return onNavigate_(next ? Qt::Key_Tab : Qt::Key_Backtab, false);
}

bool TDialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows held with Ctrl or Alt stay with the control. Keypad arrows carry another modifier and
    // still navigate.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // True swallows the key; false lets the control handle it as usual.
        return onNavigate_(key->key(), false);
    default:
        return false;
    }
}

void TDialogWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Keypad Enter carries KeypadModifier, so it is accepted beside the plain keys. Other
        // combinations, such as Shift+Enter, go on to QWidget.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            onKey_(event->key());
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TDialogWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
EV_COMMAND(IDOK, CmOk), EV_COMMAND(IDCANCEL, CmCancel), END_RESPONSE_TABLE;

TDialog::TDialog(TWindow* parent, int resId, TModule* module)
    : TWindow(parent, nullptr, module), resId_(resId), template_(FindDialogTemplate(resId)) {
    if (template_ == nullptr) DialogProgrammingError("no such dialog template", resId, 0);
    SetCaption(template_->Caption.c_str());
    // A template that gives just a height keeps its empty face name; DialogFace is used when it
    // gives neither face nor height.
    const bool ownFont = !template_->FontFace.empty() || template_->FontHeight > 0;
    font_ = std::make_unique<TFont>(ownFont ? template_->FontFace.c_str() : DialogFace,
                                    template_->FontHeight > 0 ? template_->FontHeight
                                                              : DialogFontHeight);
    Attr.Style = template_->Style;
    // Needs font_, which is why the font is made first. This also sets the size that CreateWidget
    // later fixes for a top-level window.
    const TRect area = MapDialogRect(TRect(template_->X, template_->Y, template_->X + template_->W,
                                           template_->Y + template_->H));
    Attr.X = area.left;
    Attr.Y = area.top;
    Attr.W = area.Width();
    Attr.H = area.Height();
}

TDialog::~TDialog() {
    // The window goes while the dialog's own parts still exist: taking the
    // focus away makes controls draw and notify.
    if (QWidget* widget = Widget()) {
        // Clearing the focus first lets controls send their last notifications while the template,
        // font and child objects can still be used.
        if (QWidget* focus = widget->focusWidget()) focus->clearFocus();
        Destroy(IDCANCEL);
    }
}

TRect TDialog::MapDialogRect(const TRect& units) const {
    const TEXTMETRIC& tm = font_->GetTextMetrics();
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height: with a height of 16, 7 units become 14 pixels. Edges are scaled rather than
    // sizes, so rectangles that share an edge in units still meet in pixels.
    return TRect(Scale(units.left, tm.tmAveCharWidth, 4), Scale(units.top, tm.tmHeight, 8),
                 Scale(units.right, tm.tmAveCharWidth, 4), Scale(units.bottom, tm.tmHeight, 8));
}

QWidget* TDialog::CreateWidget(QWidget* parentWidget) {
    auto* widget = new TDialogWidget(
        parentWidget,
        [this](int key) {
            // Keys can still arrive while the window is being torn down; they are dropped then.
            if (!IsWindow()) return;
            if (key == Qt::Key_Escape)
                PressEscape();
            else
                PressEnter();
        },
        [this](int key, bool shift) { return IsWindow() && NavigationKey(key, shift); });
    // The signal belongs to the whole application, so it also fires for focus changes outside this
    // dialog. The connection ends with the widget, and WhileAlive covers the dialog object.
    QObject::connect(qApp, &QApplication::focusChanged, widget, WhileAlive(*this, [this] {
                         if (IsWindow()) MarkDefaultButton();
                     }));
    widget->setFont(font_->Impl().Font);
    ApplyLook(*widget);
    const bool topLevel = (Attr.Style & WS_CHILD) == 0 || parentWidget == nullptr;
    if (topLevel) {
        // Placed from the owner's client area, as templates count.
        const TRect area =
            MapDialogRect(TRect(template_->X, template_->Y, template_->X, template_->Y));
        // Just the corner is needed here, so the rectangle is empty. With an owner the point is
        // moved from its client area to screen coordinates, and Attr keeps the result.
        QPoint origin(area.left, area.top);
        if (parentWidget != nullptr) origin = parentWidget->mapToGlobal(origin);
        Attr.X = origin.x();
        Attr.Y = origin.y();
        widget->setFixedSize(Attr.W, Attr.H);
        // Relies on Execute setting modal_ before it calls Create.
        if (modal_) widget->setWindowModality(Qt::ApplicationModal);
    }
    return widget;
}

void TDialog::MakeImplicitControls() {
    // The objects are made once, even if the window is created again later.
    if (implicitMade_) return;
    implicitMade_ = true;
    for (const TControlTemplate& entry : template_->Controls) {
        // An entry already bound to an object of the program keeps that object.
        if (ControlOf(entry) != nullptr) continue;
        // Marks the entry for the constructor that runs next, and must be cleared afterwards so
        // that controls made later are not taken for implicit ones. The new object is not kept
        // here: ControlOf finds it among the children.
        implicitEntry_ = &entry;
        switch (entry.Class) {
        case TControlClass::Button:
            switch (entry.Style & BS_TYPEMASK) {
            case BS_GROUPBOX:
                new TGroupBox(this, entry.Id);
                break;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
                new TCheckBox(this, entry.Id);
                break;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                new TRadioButton(this, entry.Id);
                break;
            // Push buttons and all remaining button kinds end up here.
            default:
                new TButton(this, entry.Id);
                break;
            }
            break;
        case TControlClass::Static:
            new TStatic(this, entry.Id);
            break;
        case TControlClass::Edit:
            new TEdit(this, entry.Id);
            break;
        case TControlClass::ListBox:
            new TListBox(this, entry.Id);
            break;
        case TControlClass::ComboBox:
            new TComboBox(this, entry.Id);
            break;
        }
        implicitEntry_ = nullptr;
    }
}

TControl* TDialog::ControlOf(const TControlTemplate& entry) const {
    for (TWindow* child : Children()) {
        auto* control = dynamic_cast<TControl*>(child);
        // Compares addresses, not ids, so entries that share an id keep separate controls. Null
        // means that no object is bound yet.
        if (control != nullptr && &control->Template() == &entry) return control;
    }
    return nullptr;
}

void TDialog::SetupWindow() {
    // Must come before the base class sets up the children, so that implicit controls get their
    // windows along with the bound ones.
    MakeImplicitControls();
    TWindow::SetupWindow();
    ArrangeControls();
    TransferData(tdSetData);
    // After the transfer: a first stop on radio buttons goes to the checked
    // one.
    FocusFirstStop();
}

void TDialog::ArrangeControls() {
    // Stacking follows the template; outlines lie beneath the controls they
    // surround. The dialog moves the focus itself (NavigationKey).
    auto* face = dynamic_cast<TDialogWidget*>(Widget());
    std::vector<QWidget*> outlines;
    for (const TControlTemplate& entry : template_->Controls) {
        TControl* control = ControlOf(entry);
        QWidget* widget = control != nullptr ? TWindowImpl::WidgetOf(*control) : nullptr;
        if (widget == nullptr) continue;
        if (IsOutline(entry)) {
            outlines.push_back(widget);
            continue;
        }
        // Raising in template order leaves the last entry on top. Outlines are held back and
        // lowered after the loop.
        widget->raise();
        // Buttons alone are watched; edits and lists need the arrow keys for themselves.
        if (face != nullptr && entry.Class == TControlClass::Button) face->WatchArrows(*widget);
    }
    for (QWidget* outline : outlines)
        outline->lower();
}

void TDialog::FocusFirstStop() {
    const auto canFocus = [this](std::size_t i) { return CanFocus(i); };
    // Starting from no entry asks for the first stop in the template. If nothing can take the
    // focus, it stays where it is.
    if (const auto first = NextTabStop(*template_, std::nullopt, true, canFocus))
        FocusEntry(CheckedRadioOf(*first), true);
}

std::optional<std::size_t> TDialog::FocusedEntry() const {
    const QWidget* focus = Widget() != nullptr ? Widget()->focusWidget() : nullptr;
    if (focus == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < template_->Controls.size(); ++i) {
        TControl* control = ControlOf(template_->Controls[i]);
        const QWidget* widget = control != nullptr ? TWindowImpl::WidgetOf(*control) : nullptr;
        // The focus may sit on an inner part of a composite control, so descendants count as the
        // control too.
        if (widget != nullptr && (widget == focus || widget->isAncestorOf(focus))) return i;
    }
    return std::nullopt;
}

bool TDialog::CanFocus(std::size_t index) const {
    TControl* control = ControlOf(template_->Controls[index]);
    const QWidget* widget = control != nullptr ? TWindowImpl::WidgetOf(*control) : nullptr;
    // isVisibleTo ignores whether the dialog itself is shown yet, so the test already works in
    // SetupWindow, before the window appears.
    return widget != nullptr && widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() &&
           widget->isVisibleTo(Widget());
}

std::size_t TDialog::CheckedRadioOf(std::size_t index) const {
    if (!IsRadio(template_->Controls[index])) return index;
    const TGroupSpan group = GroupOf(*template_, index);
    for (std::size_t i = group.First; i < group.End; ++i) {
        const auto* radio = dynamic_cast<TCheckBox*>(ControlOf(template_->Controls[i]));
        // A checked button that is disabled or hidden is passed over, and the given index is
        // returned instead. The same happens when nothing in the group is checked.
        if (IsRadio(template_->Controls[i]) && radio != nullptr &&
            radio->GetCheck() == BF_CHECKED && CanFocus(i))
            return i;
    }
    return index;
}

void TDialog::FocusEntry(std::size_t index, bool forward) {
    // The index must have passed CanFocus, which guarantees a widget here. The Tab reasons also
    // make an edit field select its whole text.
    if (TControl* control = ControlOf(template_->Controls[index]))
        TWindowImpl::WidgetOf(*control)->setFocus(forward ? Qt::TabFocusReason
                                                          : Qt::BacktabFocusReason);
}

bool TDialog::NavigationKey(int qtKey, bool shift) {
    const std::optional<std::size_t> focus = FocusedEntry();
    const auto canFocus = [this](std::size_t i) { return CanFocus(i); };
    if (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab) {
        const bool forward = qtKey == Qt::Key_Tab && !shift;
        // Radio buttons are one stop: Tab leaves their group, never lands
        // back on its checked button.
        std::optional<TGroupSpan> radios;
        if (focus && IsRadio(template_->Controls[*focus])) radios = GroupOf(*template_, *focus);
        const auto stop = [&](std::size_t i) {
            // With the focus on entry 3 and a group running from First 2 to End 5, radio buttons
            // 2, 3 and 4 are refused. Other kinds of control in that range can still be stops.
            const bool sameRadios =
                radios && i >= radios->First && i < radios->End && IsRadio(template_->Controls[i]);
            return !sameRadios && CanFocus(i);
        };
        if (const auto next = NextTabStop(*template_, focus, forward, stop))
            FocusEntry(CheckedRadioOf(*next), forward);
        // The key counts as taken even when no stop was found, which keeps Qt from applying its
        // own tab order.
        return true;
    }
    if (!focus) return false;
    const bool forward = qtKey == Qt::Key_Down || qtKey == Qt::Key_Right;
    const auto next = NextInGroup(*template_, *focus, forward, canFocus);
    // With nowhere else to go the key is still taken, but the button is not clicked again.
    if (!next || *next == *focus) return true;
    FocusEntry(*next, forward);
    const TControlTemplate& entry = template_->Controls[*next];
    // Moving onto an automatic radio button chooses it, as a click does.
    if (IsRadio(entry) && (entry.Style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        TControl* control = ControlOf(entry);
        if (auto* button = qobject_cast<QAbstractButton*>(TWindowImpl::WidgetOf(*control)))
            button->click();
    }
    return true;
}

int TDialog::Execute() {
    // A dialog that already has a window cannot be run a second time.
    if (IsWindow()) return -1;
    // Set before Create, because CreateWidget reads it for the window modality and EndDialog for
    // the way of closing. Dropping WS_CHILD below makes CreateWidget treat the dialog as
    // top-level.
    modal_ = true;
    Attr.Style = (Attr.Style & ~WS_CHILD) | WS_VISIBLE;
    Impl().RetValue = -1;
    if (!Create()) {
        modal_ = false;
        return Impl().RetValue;
    }
    TModalInfo info;
    info.Kind = modalKind_;
    info.Caption = GetWindowText();
    info.Text = modalText_;
    info.Window = this;
    for (const TControlTemplate& entry : template_->Controls) {
        if (IsPushButton(entry)) info.Buttons.push_back({entry.Id, entry.Text});
    }
    info.Press = [this](int id) {
        // The dialog may have closed before a press arrives.
        if (IsWindow()) SendButtonCommand(id);
    };
    info.End = [this](int result) { Destroy(result); };
    QEventLoop loop;
    int result = -1;
    RunModalLoop(*Widget(), info, [&] {
        // The dialog can be gone before the loop starts. Entering it then would hang, as
        // WindowGone has already run and nothing would call exit.
        if (!IsWindow()) return Impl().RetValue;
        // loop_ points to a local variable, so it is set just for the duration of exec.
        loop_ = &loop;
        result = loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
        return result;
    });
    modal_ = false;
    // Once the window is gone, the value given to Destroy counts; otherwise the loop was ended
    // from elsewhere and its own code is returned.
    return IsWindow() ? result : Impl().RetValue;
}

void TDialog::SetModalDescription(TModalKind kind, std::string text) {
    modalKind_ = kind;
    modalText_ = std::move(text);
}

void TDialog::WindowGone() {
    if (loop_ != nullptr) loop_->exit(Impl().RetValue);
}

void TDialog::CloseWindow(int retValue) {
    if (CanClose()) EndDialog(retValue);
}

void TDialog::EndDialog(int retValue) {
    // A modal dialog loses just its window, since Execute is still running on this object and
    // reads the result afterwards.
    if (modal_)
        Destroy(retValue);
    else
        DestroyAndRelease(retValue);
}

void TDialog::EvClose() {
    CloseWindow(IDCANCEL);
}

void TDialog::CmOk() {
    // A dialog that refuses to close keeps the record as it was.
    if (!CanClose()) return;
    // The controls are read while they still exist. EndDialog is called rather than CloseWindow so
    // that CanClose is asked just once.
    TransferData(tdGetData);
    EndDialog(IDOK);
}

void TDialog::CmCancel() {
    // Going through the virtual EvClose lets one override handle both Cancel and the close box.
    EvClose();
}

void TDialog::SetTransferBuffer(void* buffer, std::size_t size) {
    // The record is not copied, so it must outlive every transfer. A null buffer turns transfers
    // off.
    transferBuffer_ = buffer;
    transferSize_ = buffer != nullptr ? size : 0;
}

void TDialog::TransferData(TTransferDirection direction) {
    if (transferBuffer_ == nullptr) return;
    auto* bytes = static_cast<unsigned char*>(transferBuffer_);
    std::size_t offset = 0;
    for (TWindow* child : Children()) {
        auto* control = dynamic_cast<TControl*>(child);
        // Skipped controls take no room in the record.
        if (control == nullptr || !control->IsTransferEnabled()) continue;
        const std::size_t align = control->TransferAlign();
        // Rounds up to the field's alignment, matching the padding in a struct: offset 5 with
        // alignment 4 becomes 8.
        offset = (offset + align - 1) / align * align;
        // Checked before the control touches the field, so a record that is too short ends the
        // program instead of being overrun.
        if (offset + control->TransferSize() > transferSize_)
            DialogProgrammingError("transfer record too small", resId_, control->GetId());
        control->Transfer(bytes + offset, direction);
        offset += control->TransferSize();
    }
}

void TDialog::SendButtonCommand(int id) {
    TWindow* control = nullptr;
    if (const TControlTemplate* entry = template_->Find(id)) control = ControlOf(*entry);
    // The command is sent even when no entry has this id; the control is then null. That is how
    // Enter can send IDOK in a dialog without such a button.
    EvCommand(static_cast<unsigned>(id), control, 0);
}

void TDialog::PressEnter() {
    // The focus within the dialog, whether or not its window is active.
    const QWidget* focus = Widget()->focusWidget();
    for (const TControlTemplate& entry : template_->Controls) {
        if (!IsPushButton(entry)) continue;
        TControl* control = ControlOf(entry);
        if (control != nullptr && focus != nullptr && TWindowImpl::WidgetOf(*control) == focus) {
            SendButtonCommand(entry.Id);
            return;
        }
    }
    for (const TControlTemplate& entry : template_->Controls) {
        if (IsPushButton(entry) && (entry.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            SendButtonCommand(entry.Id);
            return;
        }
    }
    SendButtonCommand(IDOK);
}

void TDialog::MarkDefaultButton() {
    QWidget* focus = Widget()->focusWidget();
    QWidget* focusedButton = nullptr;
    std::vector<std::pair<QPushButton*, bool>> buttons;
    for (const TControlTemplate& entry : template_->Controls) {
        TControl* control = IsPushButton(entry) ? ControlOf(entry) : nullptr;
        auto* button = control != nullptr
                           ? qobject_cast<QPushButton*>(TWindowImpl::WidgetOf(*control))
                           : nullptr;
        if (button == nullptr) continue;
        if (button == focus) focusedButton = button;
        buttons.emplace_back(button, (entry.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
    // Applied in a second pass because each button's look depends on whether any of them has the
    // focus. If Cancel is focused it alone is marked, even when the template names OK as default.
    for (const auto& [button, isDefault] : buttons)
        button->setDefault(focusedButton != nullptr ? button == focusedButton : isDefault);
}

void TDialog::PressEscape() {
    SendButtonCommand(IDCANCEL);
}

void TDialog::CheckRadioInGroup(const TControlTemplate& checked) {
    // The entry must be an element of this template's own Controls, since its index comes from its
    // address.
    const auto index = static_cast<std::size_t>(&checked - template_->Controls.data());
    const TGroupSpan group = GroupOf(*template_, index);
    for (std::size_t i = group.First; i < group.End; ++i) {
        const TControlTemplate& entry = template_->Controls[i];
        // Manual radio buttons are left alone; their state is up to the program.
        if (i == index || !IsRadio(entry) || (entry.Style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        if (auto* radio = dynamic_cast<TRadioButton*>(ControlOf(entry))) radio->Uncheck();
    }
}
