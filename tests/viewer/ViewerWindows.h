#pragma once

// Helpers of the viewer's window tests: a settings file and source files of
// the test's own, an owner window that counts viewer notices, the message
// loop, and the pixels of a window's client area.

#include <functional>
#include <string>
#include <vector>

#include "base/FileEntry.h"
#include "platform/TWindow.h"
#include "viewer/ui/TMdlDraw.h"
#include "viewer/ui/TMdlEdit.h"

#include "tests/common/EventLoop.h"
#include "tests/common/TempDir.h"

// A temporary directory holding the settings file the store uses; it is
// the current directory while the sandbox lives, as the file list's
// directory is for the viewer.
class TViewerSandbox {
public:
    explicit TViewerSandbox(const std::string& settings = "");
    ~TViewerSandbox();
    TViewerSandbox(const TViewerSandbox&) = delete;
    TViewerSandbox& operator=(const TViewerSandbox&) = delete;
    const TTempDir& Dir() const { return dir; }
    std::string SettingsPath() const;
    // An entry for a source file written into the directory.
    TFileEntry Entry(const std::string& name, std::string_view bytes, LanguageCode code) const;
    // An entry for a file of the fixture directory, copied in.
    TFileEntry Fixture(const std::string& subdir, const std::string& name, LanguageCode code) const;

private:
    TTempDir dir;
    std::filesystem::path previousDir;
};

// Stands for the file-selection dialog: counts the viewers' notices.
class TOwnerWin : public TWindow {
public:
    TOwnerWin();
    int ViewersGone = 0;

private:
    void CmViewerGone() { ++ViewersGone; }
    DECLARE_RESPONSE_TABLE(TOwnerWin);
};

// The client area's pixels, row by row, as 0x00BBGGRR values.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Values;
    uint32_t At(int x, int y) const { return Values[static_cast<std::size_t>(y * Width + x)]; }
    bool operator==(const TPixels&) const = default;
};
TPixels PixelsOf(TWindow& window);

// A viewer frame on one file under an owner window, painted.
class TOpenViewer {
public:
    explicit TOpenViewer(const TFileEntry& entry, int viewerIndex = 0);
    TPixels Pixels();
    void Repaint();
    TOwnerWin owner;
    TMdlEdit* frame;
    TMdlDraw* viewer;
};

// Pixels in the cells [firstCell, lastCell) of a row that are not the
// background colour.
int CountInk(const TPixels& pixels, const TMdlDraw& viewer, int row, int firstCell, int lastCell,
             TColor background);
// Pixels in those cells drawn in colour over black: glyph edges are smoothed,
// so a pixel counts when it is the colour at any strength.
int CountTinted(const TPixels& pixels, const TMdlDraw& viewer, int row, int firstCell, int lastCell,
                TColor colour);
