/*
 * Builds the surroundings in which a test can open, paint and measure a viewer window. A
 * TViewerSandbox comes first, since it sets the settings path and the current directory that bare
 * file names resolve against. Its entries feed TOpenViewer, which creates the owner, the frame and
 * a painted viewer. PixelsOf then copies the client area, and the counting functions reduce a cell
 * range of that copy to a number.
 */
#include "ViewerWindows.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/TClientDC.h"
#include "settings/Profile.h"

#include "Fixtures.h"

TViewerSandbox::TViewerSandbox(const std::string& settings)
    : previousDir(std::filesystem::current_path()) {
    dir.Write("kvo.ini", settings);
    Profile().SetFileName(SettingsPath().c_str());
    std::filesystem::current_path(dir.Path());
}

// Leaves the directory before dir is destroyed, as members go after this body. The error_code
// overload keeps a failure from throwing out of the destructor.
TViewerSandbox::~TViewerSandbox() {
    std::error_code ignored;
    std::filesystem::current_path(previousDir, ignored);
}

std::string TViewerSandbox::SettingsPath() const {
    return dir / "kvo.ini";
}

TFileEntry TViewerSandbox::Entry(const std::string& name, std::string_view bytes,
                                 LanguageCode code) const {
    dir.Write(name, bytes);
    TFileEntry entry;
    entry.FileName = name;
    entry.Name = name;
    entry.Code = code;
    return entry;
}

TFileEntry TViewerSandbox::Fixture(const std::string& subdir, const std::string& name,
                                   LanguageCode code) const {
    // Binary mode keeps carriage returns and Ctrl-Z bytes as they are in the fixture.
    std::ifstream in(FixtureDir() / subdir / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Entry(name, bytes, code);
}

DEFINE_RESPONSE_TABLE1(TOwnerWin, TWindow)
EV_COMMAND(1002, CmViewerGone), END_RESPONSE_TABLE;

TOwnerWin::TOwnerWin() : TWindow(nullptr, "owner") {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.W = 200;
    Attr.H = 100;
}

TOpenViewer::TOpenViewer(const TFileEntry& entry, int viewerIndex) {
    owner.Create();
    frame = new TMdlEdit(&owner, entry.Name.c_str(), nullptr, false, nullptr, entry, viewerIndex);
    frame->Create();
    viewer = static_cast<TMdlDraw*>(frame->GetClientWindow());
    // Queued messages are handled first; UpdateWindow then paints at once what is still invalid,
    // so pixels can be read right after construction.
    Pump();
    viewer->UpdateWindow();
}

TPixels TOpenViewer::Pixels() {
    return PixelsOf(*viewer);
}

void TOpenViewer::Repaint() {
    viewer->Invalidate(false);
    viewer->UpdateWindow();
}

TPixels PixelsOf(TWindow& window) {
    TPixels pixels;
    const TRect area = window.GetClientRect();
    pixels.Width = area.Width();
    pixels.Height = area.Height();
    TClientDC dc(window);
    pixels.Values.reserve(static_cast<std::size_t>(pixels.Width * pixels.Height));
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x)
            pixels.Values.push_back(dc.GetPixel(x, y).Value());
    return pixels;
}

namespace {

template <class Match>
int CountInRow(const TPixels& pixels, const TMdlDraw& viewer, int row, int firstCell, int lastCell,
               Match match) {
    // The font size turns cells into pixels: with lfWidth 8 and lfHeight 16, cells [2, 4) of row 1
    // cover x 16 to 31 and y 16 to 31. Whatever lies past the captured area is skipped.
    const int w = viewer.LogFont.lfWidth;
    const int h = viewer.LogFont.lfHeight;
    int count = 0;
    for (int y = row * h; y < (row + 1) * h && y < pixels.Height; ++y)
        for (int x = firstCell * w; x < lastCell * w && x < pixels.Width; ++x)
            count += match(TColor(pixels.At(x, y)));
    return count;
}

} // namespace

int CountInk(const TPixels& pixels, const TMdlDraw& viewer, int row, int firstCell, int lastCell,
             TColor background) {
    return CountInRow(pixels, viewer, row, firstCell, lastCell,
                      [background](TColor p) { return p != background; });
}

int CountTinted(const TPixels& pixels, const TMdlDraw& viewer, int row, int firstCell, int lastCell,
                TColor colour) {
    return CountInRow(pixels, viewer, row, firstCell, lastCell, [colour](TColor p) {
        // Scaling the brightest channel to 255 undoes the smoothing: for pure red, (128, 0, 0)
        // becomes (255, 0, 0) and counts, while (120, 60, 0) becomes (255, 127, 0) and does not.
        const int peak = std::max({p.Red(), p.Green(), p.Blue()});
        if (peak < 96) return false; // too faint to tell
        auto near = [peak](int channel, int full) {
            return std::abs(channel * 255 / peak - full) <= 48;
        };
        return near(p.Red(), colour.Red()) && near(p.Green(), colour.Green()) &&
               near(p.Blue(), colour.Blue());
    });
}
