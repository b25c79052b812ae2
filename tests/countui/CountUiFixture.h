#pragma once

// What the tests of the count's dialogs share: a directory of their own as
// the current directory, entries as the file list makes them, and an owner.

#include <filesystem>
#include <string>

#include "base/FileEntry.h"
#include "platform/ModalHook.h"
#include "platform/TWindow.h"
#include "tests/common/TempDir.h"

class TCountUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        ASSERT_TRUE(owner.Create());
    }
    void TearDown() override {
        SetModalHook({});
        std::filesystem::current_path(previous);
    }

    // A selected entry for name.ext with its fields blank-padded to 8 and 4.
    static TFileEntry Entry(const std::string& name, const std::string& ext, LanguageCode code,
                            uint16_t selected = 1) {
        TFileEntry entry;
        entry.FileName = ext.empty() ? name : name + ext;
        entry.Name = name + std::string(name.size() < 8 ? 8 - name.size() : 0, ' ');
        const std::string shown = ext.empty() ? "." : ext;
        entry.Ext = shown + std::string(shown.size() < 4 ? 4 - shown.size() : 0, ' ');
        entry.SortKey = entry.Ext + entry.Name;
        entry.Code = code;
        entry.Selected = selected;
        return entry;
    }

    static std::string Lines(const std::string& line, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += line + "\n";
        return text;
    }

    TTempDir dir;
    std::filesystem::path previous;
    TWindow owner{nullptr};
};
