#include "viewer/FrameGeometry.h"

#include "select/Profile.h"

TFrameGeometry ViewerFrameGeometry(TProfile& profile, int screenWidth, int screenHeight,
                                   int viewerIndex) {
    const int shift = ViewerCascadeStep * viewerIndex;
    TFrameGeometry g;
    profile.SetSection("POS");
    g.X = profile.ReadInt("Attr.X", (screenWidth - ViewerFrameWidth) / 2) + shift;
    g.Y = profile.ReadInt("Attr.Y", (screenHeight - ViewerFrameHeight) / 2) + shift;
    g.W = profile.ReadInt("Attr.W", ViewerFrameWidth);
    g.H = profile.ReadInt("Attr.H", ViewerFrameHeight) - shift;
    return g;
}

void StoreViewerFrameGeometry(TProfile& profile, const TFrameGeometry& geometry) {
    profile.SetSection("POS");
    profile.WriteInt("Attr.X", geometry.X);
    profile.WriteInt("Attr.Y", geometry.Y);
    profile.WriteInt("Attr.W", geometry.W);
    profile.WriteInt("Attr.H", geometry.H);
}
