#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/LanguageCode.h"

class TProfile;

// Colours are 0x00BBGGRR values; the defaults are those of the settings
// key table.
struct TViewerColors {
    uint32_t LineColor = 0;     // gutter text
    uint32_t LineBack = 0;      // area below the last row
    uint32_t TextColor = 0;     // source text
    uint32_t TextBack = 0;      // rows and gutter
    uint32_t SelectBack = 0;    // the current line
    uint32_t ComColor = 0;      // comment lines
    uint32_t CtrlColor = 0;     // the end-of-line mark
    uint32_t FunctionColor = 0; // function and label lines
};

struct TViewerFont {
    std::string FaceName; // at most MaxFaceNameBytes bytes
    int Height = 12;      // pixels, always positive
    int Weight = 0;
    int Italic = 0;

    static constexpr std::size_t MaxFaceNameBytes = 31;
};

// What a viewer reads from the settings when it is made.
struct TViewerSettings {
    int TabSize = 8; // cells, always positive
    TViewerColors Colors;
    TViewerFont Font;
};

// Reads sections TAB (the tab width of the language), COLOR and FONT. A tab
// width below 1 is the language's default, a font height below 1 is 12.
TViewerSettings ReadViewerSettings(TProfile& profile, LanguageCode language);

// A colour stored as signed decimal text: leading blanks skipped, an optional
// sign, digits up to the first non-digit; no digits give 0.
uint32_t ParseColorText(std::string_view text);

// Writes one colour to section COLOR as the decimal of its 0x00BBGGRR value.
void StoreViewerColor(TProfile& profile, const char* key, uint32_t color);

// Writes the viewer font to section FONT.
void StoreViewerFont(TProfile& profile, const TViewerFont& font);

// The custom colours the colour dialog starts the program with: greys,
// the first of level 1, then 16, 32, ... 240.
std::array<uint32_t, 16> CustomColorGreys();
