#include "viewer/FrameGeometry.h"

#include "select/Profile.h"
#include "select/SettingsKeys.h"

TFrameGeometry ViewerFrameGeometry(TProfile& profile, int screenWidth, int screenHeight,
                                   int viewerIndex) {
    const int shift = ViewerCascadeStep * viewerIndex;
    TFrameGeometry g;
    profile.SetSection(Settings::SectionPos);
    g.X = profile.ReadInt(Settings::AttrX, (screenWidth - ViewerFrameWidth) / 2) + shift;
    g.Y = profile.ReadInt(Settings::AttrY, (screenHeight - ViewerFrameHeight) / 2) + shift;
    g.W = profile.ReadInt(Settings::AttrW, ViewerFrameWidth);
    g.H = profile.ReadInt(Settings::AttrH, ViewerFrameHeight) - shift;
    return g;
}

void StoreViewerFrameGeometry(TProfile& profile, const TFrameGeometry& geometry) {
    profile.SetSection(Settings::SectionPos);
    profile.WriteInt(Settings::AttrX, geometry.X);
    profile.WriteInt(Settings::AttrY, geometry.Y);
    profile.WriteInt(Settings::AttrW, geometry.W);
    profile.WriteInt(Settings::AttrH, geometry.H);
}
