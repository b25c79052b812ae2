#pragma once

#include "platform/TCheckBox.h"

// A radio button. BS_AUTORADIOBUTTON checks itself when clicked and
// unchecks the other auto radio buttons of its group: the controls from
// one with WS_GROUP (or the first of the template) up to the next one with
// WS_GROUP. Transfer field as TCheckBox.
class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void Clicked() override;
};
