/*
 * Writes a font's four values under the same keys to the section the caller names, which stays the
 * profile's current section afterwards.
 */
#include "settings/FontSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsKeys.h"

void StoreFont(TProfile& profile, const char* section, const TFontSettings& font) {
    using namespace Settings;
    profile.SetSection(section);
    profile.WriteString(FaceName.Key, font.FaceName.c_str());
    profile.WriteInt(Height.Key, font.Height);
    profile.WriteInt(Weight.Key, font.Weight);
    profile.WriteInt(Italic.Key, font.Italic);
}
