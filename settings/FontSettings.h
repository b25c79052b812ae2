#pragma once

#include <string>

class TProfile;

// A font as the settings keep it: the lists' (section APPFONT) and the
// viewer's (FONT) have the same keys.
struct TFontSettings {
    std::string FaceName;
    int Height = 0;
    int Weight = 0;
    int Italic = 0;
};

// Writes font to section.
void StoreFont(TProfile& profile, const char* section, const TFontSettings& font);
