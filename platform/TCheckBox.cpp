/*
 * Keeps the check state in state_ and mirrors it to a Qt check box when there is one. A click runs
 * through Clicked(), which updates the state and then tells the parent.
 */
#include "platform/TCheckBox.h"

#include "platform/TButton.h"
#include "platform/qt/StateButton.h"
#include "platform/qt/StillAlive.h"

#include <QCheckBox>

#include <cstring>

void WireStateButton(QAbstractButton& button, const std::function<void()>& onClick) {
    button.setFocusPolicy(Qt::StrongFocus);
    QObject::connect(&button, &QWidget::windowTitleChanged, &button, &QAbstractButton::setText);
    // Qt emits clicked for user clicks but not for setChecked, so SetCheck does not notify the
    // parent.
    QObject::connect(&button, &QAbstractButton::clicked, &button, onClick);
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

bool TCheckBox::IsAuto() const {
    const std::uint32_t kind = Template().Style & BS_TYPEMASK;
    return kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON;
}

void TCheckBox::SetCheck(unsigned state) {
    // Any value but BF_CHECKED counts as unchecked: a state of 2 becomes 0.
    state_ = state == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED;
    // Without a widget only state_ changes; MakeWidget applies it later.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget()))
        button->setChecked(state_ == BF_CHECKED);
}

QWidget* TCheckBox::MakeWidget(QWidget* parentWidget) {
    auto* button = new TStateButton<QCheckBox>(parentWidget);
    button->setChecked(state_ == BF_CHECKED);
    WireStateButton(*button, WhileAlive(*this, [this] {
        if (IsWindow()) Clicked();
    }));
    return button;
}

void TCheckBox::Clicked() {
    // Toggled before the notification, so the parent's handler reads the new state.
    if (IsAuto()) Toggle();
    NotifyParent(BN_CLICKED);
}

void TCheckBox::Transfer(void* field, TTransferDirection direction) {
    std::uint16_t value = 0;
    if (direction == tdGetData) {
        value = static_cast<std::uint16_t>(GetCheck());
        std::memcpy(field, &value, sizeof value);
    } else {
        // Copied bytewise, since the field is an untyped pointer into the caller's buffer.
        std::memcpy(&value, field, sizeof value);
        SetCheck(value);
    }
}
