#pragma once

#include "platform/GdiConstants.h"
#include "platform/LogFont.h"
#include "platform/TColor.h"

#include <string>
#include <vector>

class TModule;
class TWindow;

// Flags of TChooseFontDialog::TData.
inline constexpr unsigned long CF_SCREENFONTS = 0x00000001ul;
inline constexpr unsigned long CF_INITTOLOGFONTSTRUCT = 0x00000040ul;
inline constexpr unsigned long CF_EFFECTS = 0x00000100ul;
inline constexpr unsigned long CF_FIXEDPITCHONLY = 0x00004000ul;
inline constexpr unsigned long CF_FORCEFONTEXIST = 0x00010000ul;
inline constexpr unsigned SCREEN_FONTTYPE = 0x2000;

// The font dialog (the layer's own, on Qt widgets, the same on every
// desktop). It offers the installed faces, a style and a pixel height.
// CF_FIXEDPITCHONLY offers only faces whose half-width characters all
// advance alike, decided by measuring them (the desktop's own flag calls
// the Japanese fixed-pitch faces dual-width). CF_INITTOLOGFONTSTRUCT starts
// from LogFont: its face, style and size; a face that is not installed shows
// as the nearest one, with a note, and stays the face unless the user picks
// one. On "OK" LogFont holds the choice, its height negative (a character
// height), and Execute returns IDOK; otherwise IDCANCEL and the data stay as
// they were. Alt+F, Alt+Y and Alt+S go to the face, style and size lists.
class TChooseFontDialog {
public:
    struct TData {
        unsigned long Flags = 0;
        unsigned long Error = 0;
        LOGFONT LogFont;
        // Tenths of the chosen height.
        int PointSize = 0;
        TColor Color;
        char* Style = nullptr;
        unsigned FontType = 0;
        int SizeMin = 0;
        int SizeMax = 0;
    };

    TChooseFontDialog(TWindow* parent, TData& data, TModule* module = nullptr);

    int Execute();

    // The faces the dialog offers, in the desktop's order.
    static std::vector<std::string> FaceNames(bool fixedPitchOnly);

private:
    TWindow* parent_;
    TData& data_;
};
