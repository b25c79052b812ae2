/*
 * Reuses the check box state for a radio button and adds the group rule: an auto button checks
 * itself, has the dialog settle its group, and then notifies the parent, whose handler thus finds
 * the group up to date.
 */
#include "platform/TRadioButton.h"

#include "platform/TButton.h"
#include "platform/qt/StateButton.h"
#include "platform/qt/StillAlive.h"

#include <QRadioButton>

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TModule* module)
    : TCheckBox(parent, resourceId, module) {}

QWidget* TRadioButton::MakeWidget(QWidget* parentWidget) {
    auto* button = new TStateButton<QRadioButton>(parentWidget);
    // A check made before the widget existed is carried over.
    button->setChecked(GetCheck() == BF_CHECKED);
    WireStateButton(*button, WhileAlive(*this, [this] {
        if (IsWindow()) Clicked();
    }));
    return button;
}

void TRadioButton::Clicked() {
    if (IsAuto()) {
        Check();
        Dialog().CheckRadioInGroup(Template());
    }
    NotifyParent(BN_CLICKED);
}
