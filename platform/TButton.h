#pragma once

#include "platform/TControl.h"

// The notification of a clicked button: its id arrives as a command.
inline constexpr unsigned BN_CLICKED = 0;

// A push button of a dialog template (BS_PUSHBUTTON or BS_DEFPUSHBUTTON).
class TButton : public TControl {
public:
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    bool IsDefault() const { return (Template().Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
};
