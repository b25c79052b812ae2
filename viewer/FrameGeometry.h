#pragma once

class TProfile;

// Where a viewer frame opens, in screen pixels.
struct TFrameGeometry {
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
};

inline constexpr int ViewerFrameWidth = 540;
inline constexpr int ViewerFrameHeight = 240;
inline constexpr int ViewerCascadeStep = 20;
// A frame is at least this wide and high, and at least this much of it each
// way lies on the screen, whatever the settings hold.
inline constexpr int ViewerVisiblePart = 40;

// Section POS gives the first viewer's place (centred on the screen when
// absent); each further viewer opens one cascade step right and down of it
// and one step shorter. The result is then kept on the screen: no larger
// than it, no smaller than ViewerVisiblePart, and at least ViewerVisiblePart
// of it inside the screen each way.
TFrameGeometry ViewerFrameGeometry(TProfile& profile, int screenWidth, int screenHeight,
                                   int viewerIndex);

// Stores the place the next first viewer opens at.
void StoreViewerFrameGeometry(TProfile& profile, const TFrameGeometry& geometry);
