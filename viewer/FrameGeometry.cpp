/*
 * Works out where a viewer frame opens from the stored position, and writes a frame's place back
 * to the same section. Each stored value, or its default, is shifted by the cascade for the
 * viewer's index and then clamped to the screen.
 */
#include "viewer/FrameGeometry.h"

#include <algorithm>
#include <cstdint>

#include "settings/Profile.h"
#include "settings/SettingsKeys.h"

namespace {

// Stored values are any int the file holds; the cascade and the clamps are
// worked out in 64 bits, where no sum of them can overflow.
int Clamped(int64_t value, int64_t low, int64_t high) {
    // Raising the upper bound to low keeps std::clamp defined on a tiny screen, where low wins: a
    // screen 30 wide still gives a frame 40 wide.
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

} // namespace

TFrameGeometry ViewerFrameGeometry(TProfile& profile, int screenWidth, int screenHeight,
                                   int viewerIndex) {
    // For viewer 2 the shift is 40, so on a 1920-wide screen without stored values X is 690 + 40 =
    // 730 and the height 240 - 40 = 200.
    const int64_t shift = int64_t{ViewerCascadeStep} * viewerIndex;
    const int64_t sx = std::max(screenWidth, 0);
    const int64_t sy = std::max(screenHeight, 0);
    profile.SetSection(Settings::SectionPos);
    const int64_t x =
        profile.ReadInt(Settings::AttrX, static_cast<int>((sx - ViewerFrameWidth) / 2));
    const int64_t y =
        profile.ReadInt(Settings::AttrY, static_cast<int>((sy - ViewerFrameHeight) / 2));
    const int64_t w = profile.ReadInt(Settings::AttrW, ViewerFrameWidth);
    const int64_t h = profile.ReadInt(Settings::AttrH, ViewerFrameHeight);

    TFrameGeometry g;
    g.W = Clamped(w, ViewerVisiblePart, sx);
    g.H = Clamped(h - shift, ViewerVisiblePart, sy);
    // Needs the final width and height, so the size is clamped first. With W = 540, X may go down
    // to -500, which leaves 40 pixels showing.
    g.X = Clamped(x + shift, ViewerVisiblePart - g.W, sx - ViewerVisiblePart);
    g.Y = Clamped(y + shift, ViewerVisiblePart - g.H, sy - ViewerVisiblePart);
    return g;
}

void StoreViewerFrameGeometry(TProfile& profile, const TFrameGeometry& geometry) {
    profile.SetSection(Settings::SectionPos);
    profile.WriteInt(Settings::AttrX, geometry.X);
    profile.WriteInt(Settings::AttrY, geometry.Y);
    profile.WriteInt(Settings::AttrW, geometry.W);
    profile.WriteInt(Settings::AttrH, geometry.H);
}
