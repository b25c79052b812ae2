#pragma once

// The main frame with its file selection on a directory of the test's own,
// which is the current directory while the test runs, and a settings file in
// it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class QWidget;

#include "app/TDlgFrame.h"
#include "platform/ModalHook.h"
#include "select/ui/TSelWin.h"
#include "tests/common/TempDir.h"

// Tells the test when the message loop has released it.
class TTestFrame : public TDlgFrame {
public:
    TTestFrame(TSelWin* client, bool& released)
        : TDlgFrame(nullptr, "Kelvano for Windows", client, true, nullptr), released(released) {}
    ~TTestFrame() override { released = true; }

private:
    bool& released;
};

class SelWinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the fixture's sources: C, assembly, BASIC, Pascal, one of no
    // language and a program file, and a subdirectory.
    void WriteFixture();
    // Builds the frame and its file selection and shows them.
    void Open();
    // The file-table index of the file named fileName.
    int IndexOf(const std::string& fileName) const;
    void Select(const std::vector<std::string>& fileNames);
    // The settings file's text, empty when it does not exist.
    std::string SettingsText() const;
    // The sections of the settings file, in order.
    std::vector<std::string> Sections() const;
    void Command(unsigned id);
    // Gives the control the keyboard focus.
    QWidget* Focus(unsigned id);
    // Presses key (a Qt key code) with the focus on control id.
    void Key(unsigned focusId, int key);
    void Enter(unsigned focusId);

    TTempDir dir;
    std::filesystem::path previous;
    std::string settings;
    TSelWin* sel = nullptr;
    TTestFrame* frame = nullptr;
    bool released = false;
};
