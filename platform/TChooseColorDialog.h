#pragma once

#include "platform/TColor.h"

class TModule;
class TWindow;

// Flags of TChooseColorDialog::TData.
inline constexpr unsigned long CC_RGBINIT = 0x0001ul;
inline constexpr unsigned long CC_FULLOPEN = 0x0002ul;
inline constexpr unsigned long CC_PREVENTFULLOPEN = 0x0004ul;
inline constexpr unsigned long CC_SHOWHELP = 0x0008ul;

inline constexpr int CustomColorCount = 16;

// The colour dialog (Qt's own, not the desktop's, in Japanese where the
// toolkit's translations are installed). It starts from Color
// with CC_RGBINIT and shows the 16 custom colours of CustColors, the
// program's table; what the user does to them goes back into the table
// however the dialog ends, and nowhere else: they are not stored in the
// user's configuration, so they do not outlive the program. On "OK" Color
// holds the choice and Execute returns IDOK; otherwise IDCANCEL.
class TChooseColorDialog {
public:
    struct TData {
        unsigned long Flags = 0;
        unsigned long Error = 0;
        TColor Color;
        // CustomColorCount colours; null: a table of the layer's own.
        TColor* CustColors = nullptr;
    };

    TChooseColorDialog(TWindow* parent, TData& data, TModule* module = nullptr);

    int Execute();

private:
    TWindow* parent_;
    TData& data_;
};
