// countui_try [--plain] exec|lang|mask [FILE...]: opens one of the count's
// dialogs over a small frame, to look at it by hand before the main window
// exists. Not part of the product. exec counts the named files of the current
// directory; lang and mask print what they give back.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileEntry.h"
#include "count/ui/TExec.h"
#include "count/ui/Tlang.h"
#include "platform/TApplication.h"
#include "platform/TFont.h"
#include "platform/TFrameWindow.h"
#include "resources/ExecDialog.h"
#include "resources/LangDialog.h"
#include "resources/MaskDialog.h"
#include "resources/Resources.h"
#include "select/FileCategory.h"
#include "select/ui/Tmask.h"

namespace {

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

TFileEntry EntryFor(const std::string& file) {
    const std::filesystem::path p(file);
    TFileEntry entry;
    entry.FileName = file;
    std::string ext = p.extension().string();
    entry.Code = LanguageCodeOf(DefaultCategories(), AllFilesCategory, ext).value_or(lcOther);
    entry.Name = Padded(p.stem().string(), 8);
    entry.Ext = Padded(ext, 4);
    entry.Selected = 1;
    return entry;
}

class THost : public TFrameWindow {
public:
    THost(std::string which, std::vector<std::string> files)
        : TFrameWindow(nullptr, "countui_try"), which(std::move(which)) {
        for (const std::string& file : files)
            entries.push_back(EntryFor(file));
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 60;
    }
    void SetupWindow() override {
        TFrameWindow::SetupWindow();
        SetTimer(1, 50);
    }
    void EvTimer(unsigned) override {
        KillTimer(1);
        Open();
        CloseWindow();
    }

private:
    void Open() {
        TExecParam param;
        param.EntryCount = static_cast<int16_t>(entries.size());
        param.ListFont = &font;
        param.Entries = entries;
        if (which == "exec") {
            TExec(this, ExecDialog, param).Execute();
        } else if (which == "lang") {
            TlangXfer state;
            for (const char* name : {"68x00", "80x86", "H8"})
                state.Dialects.AddString(name);
            const int result = Tlang(this, LangDialog, state, param).Execute();
            std::printf("result %d pascal %d brace %d dialect %d\n", result, state.Pascal,
                        state.BraceOption, param.DialectIndex);
        } else {
            TmaskXfer xfer;
            std::strcpy(xfer.Field[TmaskNameField(1)], "ｱｾﾝﾌﾞﾘ言語");
            const int result = Tmask(this, MaskDialog, &xfer).Execute();
            std::printf("result %d name1 %s\n", result, xfer.Field[TmaskNameField(1)]);
        }
    }

    std::string which;
    std::vector<TFileEntry> entries;
    TFont font{"IPAGothic", 16};
};

class TTryApp : public TApplication {
public:
    TTryApp(bool look3d, std::string which, std::vector<std::string> files)
        : TApplication("countui_try"), which(std::move(which)), files(std::move(files)) {
        EnableCtl3d(look3d);
    }
    void InitMainWindow() override { SetMainWindow(new THost(which, files)); }

private:
    std::string which;
    std::vector<std::string> files;
};

} // namespace

int main(int argc, char** argv) {
    bool look3d = true;
    int i = 1;
    if (i < argc && std::strcmp(argv[i], "--plain") == 0) {
        look3d = false;
        ++i;
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: countui_try [--plain] exec|lang|mask [FILE...]\n");
        return 2;
    }
    const std::string which = argv[i++];
    std::vector<std::string> files(argv + i, argv + argc);
    RegisterResources();
    TApplication::SetCommandLine(argc, argv);
    TTryApp app(look3d, which, files);
    return app.Run();
}
