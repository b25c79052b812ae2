#pragma once

#include "platform/TControl.h"

// A group box (BS_GROUPBOX): a titled outline drawn beneath the controls it
// surrounds. It takes no input.
class TGroupBox : public TControl {
public:
    TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
};
