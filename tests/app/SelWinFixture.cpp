/*
 * Gives each window test a temporary directory as the current one, with its own settings file, and
 * drives the file selection inside a real frame. A test usually calls WriteFixture, then Open,
 * then Select and Command. Files have to be written before Open if the listing is to hold them,
 * and a hook set before the command that opens a dialog.
 */
#include "tests/app/SelWinFixture.h"

#include <fstream>
#include <sstream>

#include <QTest>
#include <QWidget>

#include "platform/Messages.h"
#include "platform/TListBox.h"
#include "platform/qt/ModalLoop.h"
#include "platform/qt/WindowImpl.h"
#include "resources/SelectDialog.h"
#include "tests/common/EventLoop.h"

void SelWinTest::SetUp() {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    settings = dir / "kvo.ini";
}

void SelWinTest::TearDown() {
    // Hooks refer to variables of the finished test, so the hook is dropped before the frame is
    // deleted.
    SetModalHook({});
    // The frame was given released, and a true value means it must not be deleted again.
    if (!released) delete frame;
    std::filesystem::current_path(previous);
}

void SelWinTest::WriteFixture() {
    dir.Write("MAIN.C", "int main(void)\n{\n    return 0; /* done */\n}\n");
    dir.Write("START.ASM", "; start\nstart:\n\tmove.l d0,d1\n\tdc.w 1\n");
    dir.Write("MENU.BAS", "10 PRINT 1\nREM menu\n' note\n");
    dir.Write("CALC.PAS", "{ calc }\nbegin\nend.\n");
    dir.Write("NOTES.TXT", "int a;\nint b;\n");
    dir.Write("TOOL.EXE", "MZ\n");
    std::filesystem::create_directory(dir / "SUB");
}

void SelWinTest::Open() {
    // The window is built without a parent and then handed to the frame as its client.
    sel = new TSelWin(nullptr, SelectDialog, nullptr, settings.c_str());
    frame = new TTestFrame(sel, released);
    ASSERT_TRUE(frame->Create());
    frame->Show(SW_SHOWNORMAL);
    ActivateWindow(*TWindowImpl::WidgetOf(*frame));
    Pump();
}

int SelWinTest::IndexOf(const std::string& fileName) const {
    for (int i = 0; i < sel->Files.FileCount(); ++i) {
        if (sel->Files.File(i).FileName == fileName) return i;
    }
    // Reports the failure without stopping the test, and the caller receives -1.
    ADD_FAILURE() << fileName << " is not listed";
    return -1;
}

void SelWinTest::Select(const std::vector<std::string>& fileNames) {
    for (const std::string& name : fileNames)
        sel->FileList->SetSel(IndexOf(name), true);
}

std::string SelWinTest::SettingsText() const {
    std::ifstream in(settings, std::ios::binary);
    std::stringstream text;
    // A settings file that does not exist yet gives an empty text.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SelWinTest::Sections() const {
    std::vector<std::string> sections;
    std::istringstream in(SettingsText());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[')
            sections.push_back(line.substr(1, line.find(']') - 1));
    }
    return sections;
}

void SelWinTest::Command(unsigned id) {
    // The command runs to its end here, modal dialogs included.
    sel->SendMessage(WM_COMMAND, id);
    Pump();
}

QWidget* SelWinTest::Focus(unsigned id) {
    TWindow* control = sel->ChildWithId(id);
    // The function returns a value, so the fatal ASSERT form cannot be used.
    EXPECT_NE(control, nullptr);
    QWidget* widget = TWindowImpl::WidgetOf(*control);
    // A message box may have taken the activation with it.
    ActivateWindow(*TWindowImpl::WidgetOf(*frame));
    widget->setFocus();
    Pump();
    return widget;
}

void SelWinTest::Key(unsigned focusId, int key) {
    QTest::keyClick(Focus(focusId), static_cast<Qt::Key>(key));
    Pump();
}

void SelWinTest::Enter(unsigned focusId) {
    Key(focusId, Qt::Key_Return);
}
