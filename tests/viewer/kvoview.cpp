// kvoview FILE...: opens a viewer frame per file under a small owner window,
// to look at the viewer before the main window exists. Not part of the
// product. --settings PATH picks the settings file (default: beside the
// program, as the product does).
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileEntry.h"
#include "base/LanguageCode.h"
#include "platform/TApplication.h"
#include "platform/TFrameWindow.h"
#include "select/FileCategory.h"
#include "settings/Profile.h"
#include "viewer/ui/TMdlEdit.h"

namespace {

TFileEntry EntryFor(const std::string& path) {
    std::filesystem::path p(path);
    TFileEntry entry;
    entry.FileName = path;
    entry.Name = p.stem().string();
    std::string ext = p.extension().string();
    entry.Code = LanguageCodeOf(DefaultCategories(), AllFilesCategory, ext).value_or(lcOther);
    entry.Ext = ext;
    return entry;
}

// The owner counts its viewers as the file-selection dialog does.
class THost : public TFrameWindow {
public:
    explicit THost(std::vector<std::string> files)
        : TFrameWindow(nullptr, "kvoview"), files(std::move(files)) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 60;
    }
    void SetupWindow() override {
        TFrameWindow::SetupWindow();
        for (const std::string& file : files) {
            TFileEntry entry = EntryFor(file);
            auto* frame =
                new TMdlEdit(this, file.c_str(), nullptr, false, GetModule(), entry, viewerCount++);
            frame->Create();
        }
    }

private:
    void CmViewerGone() {
        if (viewerCount > 0) --viewerCount;
    }
    std::vector<std::string> files;
    int viewerCount = 0;
    DECLARE_RESPONSE_TABLE(THost);
};

DEFINE_RESPONSE_TABLE1(THost, TFrameWindow)
EV_COMMAND(1002, CmViewerGone), END_RESPONSE_TABLE;

class TViewApp : public TApplication {
public:
    explicit TViewApp(std::vector<std::string> files)
        : TApplication("kvoview"), files(std::move(files)) {}
    void InitMainWindow() override { SetMainWindow(new THost(files)); }

private:
    std::vector<std::string> files;
};

} // namespace

int main(int argc, char** argv) {
    std::string settings = ProgramSettingsPath();
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc)
            settings = argv[++i];
        else
            files.push_back(argv[i]);
    }
    Profile().SetFileName(settings.c_str());
    TApplication::SetCommandLine(argc, argv);
    TViewApp app(files);
    return app.Run();
}
