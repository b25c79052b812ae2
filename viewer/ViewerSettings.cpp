/*
 * Reads the viewer's tab width, colours and font from the profile and writes colours and the font
 * back. The profile keeps a current section, and the reads name only a key, so each group must
 * stay behind its own SetSection call. A tab width or font height below 1 gives way to the
 * default, while colours go through ParseColorText, which turns any text into some value.
 */
#include "viewer/ViewerSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "lang/Languages.h"
#include "settings/FontSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsKeys.h"
#include "viewer/TextEncoding.h"

namespace {

// The language's tab width setting; files of no language of the table have
// the others'.
const Settings::TTextKey& TabKeyOf(LanguageCode language) {
    const TLanguage* row = LanguageOf(language);
    return Settings::TabKeyNamed(row != nullptr ? row->TabKey : Settings::TabOth.Key);
}

uint32_t ReadColor(TProfile& profile, const Settings::TTextKey& key) {
    return ParseColorText(profile.ReadString(key.Key, key.Default));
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
    // Unsigned negation is modulo 2^32, so "-1" gives 0xFFFFFFFF, whose low 24 bits are white.
    return negative ? 0u - value : value;
}

TViewerSettings ReadViewerSettings(TProfile& profile, LanguageCode language) {
    using namespace Settings;
    TViewerSettings settings;

    profile.SetSection(SectionTab);
    const TTextKey& tab = TabKeyOf(language);
    // The table keeps this default as text. The number serves twice: for the read itself and in
    // place of a stored width below 1.
    const int defaultWidth = std::atoi(tab.Default);
    settings.TabSize = profile.ReadInt(tab.Key, defaultWidth);
    if (settings.TabSize < 1) settings.TabSize = defaultWidth;

    profile.SetSection(SectionColor);
    TViewerColors& colors = settings.Colors;
    colors.LineColor = ReadColor(profile, LineColor);
    colors.LineBack = ReadColor(profile, LineBack);
    colors.TextColor = ReadColor(profile, TextColor);
    colors.TextBack = ReadColor(profile, TextBack);
    colors.SelectBack = ReadColor(profile, SelectBack);
    colors.ComColor = ReadColor(profile, ComColor);
    colors.CtrlColor = ReadColor(profile, CtrlColor);
    colors.FunctionColor = ReadColor(profile, Function);

    profile.SetSection(SectionFont);
    TViewerFont& font = settings.Font;
    std::string face = profile.ReadString(FaceName.Key, FaceName.Default);
    // The limit is in bytes but the cut falls between characters: a face name of eleven three-byte
    // characters, 33 bytes, keeps ten of them, 30 bytes.
    font.FaceName =
        face.substr(0, PrefixForBytes(TTextEncoding::Utf8, face, TViewerFont::MaxFaceNameBytes));
    font.Height = profile.ReadInt(Height.Key, Height.Default);
    if (font.Height < 1) font.Height = Height.Default;
    font.Weight = profile.ReadInt(Weight.Key, Weight.Default);
    font.Italic = profile.ReadInt(Italic.Key, Italic.Default);
    return settings;
}

// Leaves COLOR as the current section, so a caller that goes on with another one must set it
// again. The unsigned decimal written here reads back to the same value through ParseColorText.
void StoreViewerColor(TProfile& profile, const char* key, uint32_t color) {
    profile.SetSection(Settings::SectionColor);
    profile.WriteString(key, std::to_string(color).c_str());
}

void StoreViewerFont(TProfile& profile, const TViewerFont& font) {
    StoreFont(profile, Settings::SectionFont,
              {font.FaceName, font.Height, font.Weight, font.Italic});
}

std::array<uint32_t, 16> CustomColorGreys() {
    std::array<uint32_t, 16> greys{};
    for (uint32_t k = 0; k < greys.size(); ++k) {
        const uint32_t level = k == 0 ? 1 : 16 * k;
        // The same level in all three bytes makes a grey: k = 2 gives 32, or 0x202020. The highest
        // level, 16 * 15 = 240, still fits in a byte, so the shifted parts never overlap.
        greys[k] = level | level << 8 | level << 16;
    }
    return greys;
}
