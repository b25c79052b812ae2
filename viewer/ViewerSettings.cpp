#include "viewer/ViewerSettings.h"

#include <cstdint>

#include "count/LanguageCode.h"
#include "select/Profile.h"
#include "viewer/TextEncoding.h"

namespace {

struct TTabKey {
    const char* key;
    int defaultWidth;
};

TTabKey TabKeyOf(int16_t language) {
    switch (language) {
    case lcAsm:
        return {"TabAsm", 8};
    case lcBasic:
        return {"TabBas", 8};
    case lcCpp:
        return {"TabCpp", 4};
    case lcPascal:
        return {"TabPas", 4};
    default:
        return {"TabOth", 8};
    }
}

uint32_t ReadColor(TProfile& profile, const char* key, uint32_t defaultColor) {
    std::string defaultText = std::to_string(defaultColor);
    return ParseColorText(profile.ReadString(key, defaultText.c_str()));
}

} // namespace

uint32_t ParseColorText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Wraps like the 32-bit conversion it stands for; only 24 bits are colour.
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
        ++pos;
    }
    return negative ? 0u - value : value;
}

TViewerSettings ReadViewerSettings(TProfile& profile, int16_t language) {
    TViewerSettings settings;

    profile.SetSection("TAB");
    TTabKey tab = TabKeyOf(language);
    settings.TabSize = profile.ReadInt(tab.key, tab.defaultWidth);
    if (settings.TabSize < 1) settings.TabSize = tab.defaultWidth;

    profile.SetSection("COLOR");
    TViewerColors& colors = settings.Colors;
    const TViewerColors defaults;
    colors.LineColor = ReadColor(profile, "LineColor", defaults.LineColor);
    colors.LineBack = ReadColor(profile, "LineBack", defaults.LineBack);
    colors.TextColor = ReadColor(profile, "TextColor", defaults.TextColor);
    colors.TextBack = ReadColor(profile, "TextBack", defaults.TextBack);
    colors.SelectBack = ReadColor(profile, "SelectBack", defaults.SelectBack);
    colors.ComColor = ReadColor(profile, "ComColor", defaults.ComColor);
    colors.CtrlColor = ReadColor(profile, "CtrlColor", defaults.CtrlColor);
    colors.FunctionColor = ReadColor(profile, "Function", defaults.FunctionColor);

    profile.SetSection("FONT");
    TViewerFont& font = settings.Font;
    const TViewerFont defaultFont;
    std::string face = profile.ReadString("FaceName", defaultFont.FaceName.c_str());
    font.FaceName =
        face.substr(0, PrefixForBytes(TTextEncoding::Utf8, face, TViewerFont::MaxFaceNameBytes));
    font.Height = profile.ReadInt("Height", defaultFont.Height);
    if (font.Height < 1) font.Height = defaultFont.Height;
    font.Weight = profile.ReadInt("Weight", defaultFont.Weight);
    font.Italic = profile.ReadInt("Italic", defaultFont.Italic);
    return settings;
}
