/*
 * Drives the main window's file selection through its commands, keys and messages, then checks the
 * file table, controls, settings file and list pixels. Each test puts its files into the fixture's
 * directory before it calls Open, because Open makes the listing under test. Where a test expects
 * a dialog or message box, a modal hook set beforehand inspects it and presses a button in the
 * user's place. Closed viewers and released frames arrive through the message loop, so they are
 * awaited with WaitFor, and Pump runs before a list is grabbed for its pixels.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "base/LanguageCode.h"
#include "count/ui/TExec.h"
#include "count/ui/Tlang.h"
#include "platform/Messages.h"
#include "platform/TClientDC.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TFont.h"
#include "platform/TListBox.h"
#include "platform/TRadioButton.h"
#include "platform/qt/WindowImpl.h"
#include "resources/LangDialog.h"
#include "resources/MainMenu.h"
#include "resources/SelectDialog.h"
#include "select/ui/Tmask.h"
#include "tests/app/SelWinFixture.h"
#include "tests/common/EventLoop.h"
#include "viewer/ui/TMdlEdit.h"

namespace {

// One modal box as the hook saw it, copied out so that a test can check it after the box has
// closed.
struct TShown {
    TModalKind Kind;
    std::string Caption;
    std::string Text;
};

// Answers every modal loop with IDOK and records what it showed.
TModalHook Recorder(std::vector<TShown>& shown) {
    // The hook holds shown by reference, so the vector must live as long as a box can still come
    // up under this hook. The box is recorded before the button is pressed.
    return [&shown](TModalInfo& info) {
        shown.push_back({info.Kind, info.Caption, info.Text});
        info.Press(IDOK);
    };
}

// The list as it is on the screen, read in the coordinates of its items'
// rectangles (its client area, inside its border).
class TListImage {
public:
    // Grabs the widget once, so later repaints do not show; pump the pending paints before
    // constructing it. ClientToScreen changes client in place, and the distance from the widget's
    // own corner to it is the border that Pixel adds back.
    explicit TListImage(TListBox& list) {
        QWidget* widget = TWindowImpl::WidgetOf(list);
        image_ = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        TPoint client{0, 0};
        list.ClientToScreen(client);
        border_ = QPoint(client.x, client.y) - widget->mapToGlobal(QPoint(0, 0));
    }

    // x and y count from the item's top left corner. With a border of 2, an item at top 16 and y =
    // 1, the image row read is 2 + 16 + 1 = 19. The mask drops the alpha byte, so white compares
    // equal to 0xFFFFFF.
    QRgb Pixel(const TRect& item, int x, int y) const {
        return image_.pixel(border_.x() + item.left + x, border_.y() + item.top + y) & 0xFFFFFFu;
    }

private:
    QImage image_;
    QPoint border_;
};

} // namespace

TEST_F(SelWinTest, CountWithNothingSelectedSaysSo) {
    WriteFixture();
    Open();
    std::vector<TShown> shown;
    SetModalHook(Recorder(shown));
    // The button and the menu item must give the same notice. The cast brings both ids to one
    // type, which a braced list in a range-for needs, and clearing shown makes the size check
    // count this command's boxes alone.
    for (unsigned command : {static_cast<unsigned>(SelCount), MenuCount}) {
        shown.clear();
        Command(command);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Kind, TModalKind::MessageBox);
        EXPECT_EQ(shown[0].Text, "ファイルが選択されていません");
        EXPECT_EQ(shown[0].Caption, "注意");
    }
}

TEST_F(SelWinTest, EnterActsOnTheFocusedListOrDropDown) {
    WriteFixture();
    Open();
    std::vector<TShown> shown;
    SetModalHook(Recorder(shown));

    // File list: the caret file's information.
    sel->FileList->SetCaretIndex(IndexOf("MAIN.C"));
    // Only the caret was set, nothing was selected, so the box shows that Enter goes by the caret.
    // rfind with position 0 can match at the start only, which makes the text check below a prefix
    // test.
    Enter(SelFileList);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Caption, "ファイル情報");
    EXPECT_EQ(shown[0].Text.rfind("MAIN.C\n\nSize: 44 Bytes\n", 0), 0u) << shown[0].Text;

    // A sort button: nothing.
    shown.clear();
    // shown is cleared just before this and not again, so the last check of the test also proves
    // that the directory list and the drive drop-down raised no box.
    Enter(SelByName);
    EXPECT_EQ(sel->FocusId, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.Path()));

    // Directory list: enters the caret directory.
    int sub = -1;
    // The index in the file table's directories serves as the index in the list box too. It is
    // looked up by name because the list can hold other entries, such as "..", before SUB.
    for (int i = 0; i < sel->Files.DirCount(); ++i) {
        if (sel->Files.Directory(i) == "SUB") sub = i;
    }
    ASSERT_GE(sub, 0);
    sel->DirList->SetCaretIndex(sub);
    Enter(SelDirList);
    EXPECT_EQ(sel->FocusId, SelDirList);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "SUB"));
    EXPECT_EQ(sel->Files.FileCount(), 0);

    // Drive drop-down: goes to the drive shown.
    const std::vector<std::string> drives = sel->Files.Drives();
    // The drop-down holds the drives in the order Drives() gives them, so the distance from the
    // start is the index to select. The root directory is listed as "[-/-]".
    const auto root = std::find(drives.begin(), drives.end(), "[-/-]");
    ASSERT_NE(root, drives.end());
    sel->Drives->SetSelIndex(static_cast<int>(root - drives.begin()));
    Enter(SelDrives);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path("/"));
    EXPECT_TRUE(shown.empty());
}

TEST_F(SelWinTest, ViewOpensUpToTenViewersAndClearsTheSelection) {
    WriteFixture();
    Open();
    // Counts from the window tree, independently of ViewerCount. The cast passes over the children
    // that are not viewers, and IsWindow passes over a viewer object whose window is already gone.
    auto viewers = [&] {
        std::vector<TMdlEdit*> open;
        for (TWindow* child : sel->Children()) {
            if (auto* viewer = dynamic_cast<TMdlEdit*>(child); viewer && viewer->IsWindow())
                open.push_back(viewer);
        }
        return open;
    };

    Select({"MAIN.C", "START.ASM", "CALC.PAS"});
    Command(SelView);
    EXPECT_EQ(sel->ViewerCount, 3);
    EXPECT_EQ(viewers().size(), 3u);
    EXPECT_EQ(sel->FileList->GetSelCount(), 0);

    // Closing one of three leaves two, but the count falls only once the message loop has run,
    // hence the wait. The next two files then bring it to four.
    viewers()[1]->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([&] { return sel->ViewerCount == 2; }));
    Select({"MENU.BAS", "NOTES.TXT"});
    Command(MenuView);
    EXPECT_EQ(sel->ViewerCount, 4);
    EXPECT_EQ(viewers().size(), 4u);

    // Up to ten: of seven more files only six open.
    sel->FileList->SetSel(-1, true);
    Select({"MAIN.C"});
    Command(SelView);
    EXPECT_EQ(sel->ViewerCount, 10);
    EXPECT_EQ(viewers().size(), 10u);

    // Ten viewers are open by now, so these two files add none. The selection is cleared all the
    // same.
    Select({"MAIN.C", "TOOL.EXE"});
    Command(SelView);
    EXPECT_EQ(sel->ViewerCount, 10);
    EXPECT_EQ(viewers().size(), 10u);
    EXPECT_EQ(sel->FileList->GetSelCount(), 0);
}

// A listed file that is gone by the time its viewer opens is told by name,
// and the viewer still opens, empty, beside the others.
TEST_F(SelWinTest, AFileRemovedAfterListingIsToldWhenItsViewerOpens) {
    WriteFixture();
    Open();
    Select({"MAIN.C", "CALC.PAS"});
    std::filesystem::remove(dir / "CALC.PAS");
    std::vector<std::string> boxes;
    // Caption and text are joined into one string, so a single comparison checks the wording and
    // also that exactly one box came up.
    SetModalHook([&boxes](TModalInfo& info) {
        boxes.push_back(info.Caption + ":" + info.Text);
        info.Press(IDOK);
    });
    Command(SelView);
    // The hook refers to the local boxes, so it is taken off as soon as the command has returned.
    SetModalHook({});
    EXPECT_EQ(boxes, std::vector<std::string>{"警告:ファイル(CALC.PAS)を開くことができません。\n"
                                              "No such file or directory"});
    EXPECT_EQ(sel->ViewerCount, 2);
    EXPECT_EQ(sel->Viewers[0]->GetWindowText(), "MAIN.C( 5 Step, 1 Label )");
    // Only the start of the title is compared: the file could not be read, and the test does not
    // fix what follows the name.
    EXPECT_EQ(sel->Viewers[1]->GetWindowText().rfind("CALC", 0), 0u);
}

TEST_F(SelWinTest, FileTypeOkShowsCategoryZeroAndCountsAsAChange) {
    WriteFixture();
    Open();
    // Category 3 holds the C and C++ extensions, which leaves one of the six files. Starting from
    // a filtered list makes the return to category 0 visible: the count goes from 1 back to 6.
    sel->FileTypes->SetSelIndex(3);
    sel->Relist();
    EXPECT_EQ(sel->Files.FileCount(), 1); // MAIN.C
    SetModalHook([](TModalInfo& info) { info.Press(IDOK); });
    Command(SelFileTypeDialog);
    EXPECT_EQ(sel->FileTypes->GetSelIndex(), 0);
    EXPECT_EQ(sel->FileTypes->GetText(), "全てのファイル");
    EXPECT_EQ(sel->Files.FileCount(), 6);
    // Nothing was edited in the dialog, yet OK alone marks the settings as changed.
    EXPECT_EQ(sel->SettingsChanged, 1);
}

TEST_F(SelWinTest, FileTypeCancelChangesNothing) {
    WriteFixture();
    Open();
    SetModalHook([](TModalInfo& info) { info.Press(IDCANCEL); });
    Command(MenuFileTypes);
    EXPECT_EQ(sel->SettingsChanged, 0);
    // Exit is the moment changed settings are written, so an empty settings text after it proves
    // that Cancel left nothing to save.
    Command(SelExit);
    EXPECT_EQ(SettingsText(), "");
}

TEST_F(SelWinTest, ExitWritesOnlyTheFontAfterAFontChange) {
    WriteFixture();
    Open();
    SetModalHook([](TModalInfo& info) {
        EXPECT_EQ(info.Kind, TModalKind::FontDialog);
        info.Press(IDOK);
    });
    Command(SelFont);
    // The font section is in the file before Exit, straight after the dialog's OK. The later
    // comparison with afterFont shows that Exit adds no other section.
    EXPECT_EQ(Sections(), std::vector<std::string>{"APPFONT"});
    const std::string afterFont = SettingsText();
    // OK without a change keeps what was there: the face asked for, not the
    // one it shows as.
    EXPECT_NE(afterFont.find("FaceName=Terminal\n"), std::string::npos) << afterFont;
    EXPECT_NE(afterFont.find("Height=14\n"), std::string::npos) << afterFont;
    Command(SelExit);
    EXPECT_EQ(SettingsText(), afterFont);
    EXPECT_TRUE(WaitFor([&] { return released; }));
}

TEST_F(SelWinTest, ExitAfterALanguageOkWritesFilterTabOptionAndAsm) {
    WriteFixture();
    Open();
    SetModalHook([](TModalInfo& info) { info.Press(LangAgree); });
    Command(SelLanguage);
    EXPECT_EQ(sel->SettingsChanged, 1);
    // Unlike the font, the language settings wait: OK only raises SettingsChanged, and the file
    // appears at Exit.
    EXPECT_EQ(SettingsText(), "");
    Command(SelExit);
    EXPECT_EQ(Sections(), (std::vector<std::string>{"FILTER", "TAB", "OPTION", "ASM"}));
    const std::string text = SettingsText();
    // In a filter key the first digit is the category and the second the extension slot counted
    // from 1, with 0 for the category's name. So filter00 is the name of category 0 and filter33
    // the third extension of category 3.
    for (const char* line : {"filter00=全てのファイル", "filter33=CPP", "filter55=", "TabCpp=4",
                             "Struct=0", "Cpp=0", "Label=0", "Define=0", "AsmLang=0"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("AsmLang1"), std::string::npos);
    EXPECT_TRUE(WaitFor([&] { return released; }));
}

TEST_F(SelWinTest, ClosingTheFrameWritesNothing) {
    WriteFixture();
    Open();
    SetModalHook([](TModalInfo& info) { info.Press(LangAgree); });
    Command(SelLanguage);
    // A change has to be pending here, or the empty settings file at the end would prove nothing.
    // CM_EXIT closes the frame without passing through the Exit button, which is what saves.
    ASSERT_EQ(sel->SettingsChanged, 1);
    frame->SendMessage(WM_COMMAND, CM_EXIT);
    EXPECT_TRUE(WaitFor([&] { return released; }));
    EXPECT_EQ(SettingsText(), "");
}

TEST_F(SelWinTest, EscapeLeavesTheMainWindowOpen) {
    WriteFixture();
    Open();
    // Escape ordinarily cancels a dialog, so it is tried from a list and from a button, which may
    // handle the key differently.
    Key(SelFileList, Qt::Key_Escape);
    Key(SelCount, Qt::Key_Escape);
    EXPECT_TRUE(sel->IsWindow());
    EXPECT_FALSE(released);
}

TEST_F(SelWinTest, SortButtonsOrderTheList) {
    WriteFixture();
    Open();
    // Reads the file table rather than the list box, so it shows the order in which the files are
    // held.
    auto order = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < sel->Files.FileCount(); ++i)
            names.push_back(sel->Files.File(i).FileName);
        return names;
    };
    // Sorted by ASM, BAS, C, EXE, PAS and TXT. This is also the order the window opens with,
    // before any sort button is pressed.
    const std::vector<std::string> byExtension = {"START.ASM", "MENU.BAS", "MAIN.C",
                                                  "TOOL.EXE",  "CALC.PAS", "NOTES.TXT"};
    EXPECT_EQ(order(), byExtension);
    EXPECT_EQ(sel->ByExtension->GetCheck(), BF_CHECKED);
    Command(SelByName);
    EXPECT_EQ(order(), (std::vector<std::string>{"CALC.PAS", "MAIN.C", "MENU.BAS", "NOTES.TXT",
                                                 "START.ASM", "TOOL.EXE"}));
    EXPECT_EQ(sel->ByName->GetCheck(), BF_CHECKED);
    EXPECT_EQ(sel->ByExtension->GetCheck(), BF_UNCHECKED);
    Command(SelByExtension);
    EXPECT_EQ(order(), byExtension);
    EXPECT_EQ(sel->ByName->GetCheck(), BF_UNCHECKED);
}

TEST_F(SelWinTest, SelectAllAndClearAll) {
    WriteFixture();
    Open();
    Command(SelSelectAll);
    EXPECT_EQ(sel->FileList->GetSelCount(), 6);
    Command(SelClearAll);
    EXPECT_EQ(sel->FileList->GetSelCount(), 0);
}

TEST_F(SelWinTest, ListsDrawIconsAndLightCyanSelections) {
    WriteFixture();
    Open();
    const int main = IndexOf("MAIN.C");
    const int notes = IndexOf("NOTES.TXT");
    sel->FileList->SetSel(main, true);
    // Lets the list repaint with the new selection; without it the grab below could show the state
    // before SetSel.
    Pump();
    QWidget* list = TWindowImpl::WidgetOf(*sel->FileList);
    const QImage image = list->grab().toImage();
    TRect selected, plain;
    ASSERT_TRUE(sel->FileList->GetItemRect(main, selected));
    ASSERT_TRUE(sel->FileList->GetItemRect(notes, plain));
    // Item rectangles are in the list's client area, inside its border of
    // at most two pixels: sample well inside the items.
    auto pixel = [&](const TRect& item, int x, int y) {
        return image.pixelColor(item.left + x, item.top + y);
    };
    // Eight pixels in from the right edge lies past the end of these short names, so the sample
    // hits the row's background and not a letter.
    EXPECT_EQ(pixel(selected, selected.Width() - 8, 6), QColor(0, 255, 255));
    EXPECT_EQ(pixel(plain, plain.Width() - 8, 6), QColor(255, 255, 255));
    // The C page: red letter strokes.
    bool red = false;
    // Searches 7 columns by 9 rows near the left edge of both rows. One pixel of pure red is
    // enough, so the icon may shift a little without failing the test.
    for (int y = 4; y < 13; ++y) {
        for (int x = 4; x < 11; ++x)
            red = red || pixel(plain, x, y) == QColor(255, 0, 0) ||
                  pixel(selected, x, y) == QColor(255, 0, 0);
    }
    EXPECT_TRUE(red);
}

TEST_F(SelWinTest, TheDirectoryMovedToWithTheArrowKeysIsLightCyan) {
    WriteFixture();
    // Made before Open, so that the first listing already has it and there is a third row to move
    // to.
    std::filesystem::create_directory(dir / "TOOLS");
    Open();
    ASSERT_EQ(sel->DirList->GetCount(), 3); // "..", SUB and TOOLS
    // The caret starts on row 0, so two presses pass row 1 and end on row 2. The rows left behind
    // must be white again.
    Key(SelDirList, Qt::Key_Down);
    Key(SelDirList, Qt::Key_Down);
    Pump();
    const QImage image = TWindowImpl::WidgetOf(*sel->DirList)->grab().toImage();
    const auto back = [&](int index) {
        TRect item;
        EXPECT_TRUE(sel->DirList->GetItemRect(index, item));
        return image.pixelColor(item.left + item.Width() - 8, item.top + 6);
    };
    EXPECT_EQ(back(0), QColor(255, 255, 255));
    EXPECT_EQ(back(1), QColor(255, 255, 255));
    EXPECT_EQ(back(2), QColor(0, 255, 255));
}

// The rows and columns, inclusive, of a character's pixels that are at
// least half black, drawn alone in font.
struct TInkBox {
    // Starts inside out, so the first dark pixel sets all four edges through min and max. With no
    // ink at all Height() is -1 - 1000 + 1 = -1000, which lets a caller tell an empty box by a
    // height that is not positive.
    int Left = 1000, Top = 1000, Right = -1, Bottom = -1;
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

// Draws the text at (8, 8) in a 40 by 40 window of its own and scans the whole window. The margin
// leaves room for strokes that reach left of or above the drawing position.
TInkBox DarkInk(const TFont& font, const char* text) {
    TWindow scratch(nullptr);
    scratch.Attr.W = 40;
    scratch.Attr.H = 40;
    EXPECT_TRUE(scratch.Create());
    // Gets the window's pending paint done first, so that it cannot wipe out the text drawn next.
    scratch.UpdateWindow();
    TClientDC dc(scratch);
    dc.SelectObject(font);
    dc.SetTextColor(TColor::Black);
    dc.SetBkColor(TColor::White);
    dc.TextOut(8, 8, text);
    TInkBox box;
    for (int y = 0; y < scratch.Attr.H; ++y) {
        for (int x = 0; x < scratch.Attr.W; ++x) {
            // Black on white, so one colour channel is enough to judge darkness: a pixel with red
            // 127 counts as ink, one with 128 does not.
            if (dc.GetPixel(x, y).Red() >= 128) continue;
            box.Left = std::min(box.Left, x);
            box.Right = std::max(box.Right, x);
            box.Top = std::min(box.Top, y);
            box.Bottom = std::max(box.Bottom, y);
        }
    }
    return box;
}

// "main.c" must not read as "main,c": the period is a dot standing on the
// line of the letters, the comma reaches below it.
TEST_F(SelWinTest, TheDefaultListFontTellsThePeriodFromTheComma) {
    WriteFixture();
    Open();
    const TInkBox letter = DarkInk(*sel->ListFont, "x");
    const TInkBox period = DarkInk(*sel->ListFont, ".");
    const TInkBox comma = DarkInk(*sel->ListFont, ",");
    // Fails when the period left no dark pixel, since the comparisons below would mean nothing on
    // an empty box. Rows grow downwards, so a larger Bottom reaches lower.
    ASSERT_GT(period.Height(), 0);
    EXPECT_LE(period.Height(), period.Width());
    EXPECT_LE(period.Top, letter.Bottom);
    EXPECT_GT(comma.Bottom, period.Bottom);
    EXPECT_GT(comma.Height(), period.Height());
}

// Every listing that leaves files or directories out says so, once.
TEST_F(SelWinTest, ABigDirectoryListsTheFirst640ByNameAndSaysSo) {
    // 7919 leaves 219 on division by 700 and shares no factor with it, so the 700 names F1000 to
    // F1699 each come up once, but scrambled: F1000, F1219, F1438, F1657, F1176. The list cannot
    // come out sorted merely because the files were created in order.
    for (int i = 0; i < 700; ++i)
        dir.Write("F" + std::to_string(1000 + (i * 7919) % 700) + ".C", "x;\n");
    std::vector<TShown> shown;
    bool overTheWindow = false;
    // Set before Open, because the notice belongs to the first listing. frame is tested for null
    // since the hook could run before Open has stored it.
    SetModalHook([&](TModalInfo& info) {
        overTheWindow = frame != nullptr && TWindowImpl::WidgetOf(*frame)->isVisible();
        Recorder(shown)(info);
    });
    Open();
    ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }));
    // At the start, the notice comes once the window is there to see.
    EXPECT_TRUE(overTheWindow);
    const std::string notice =
        "ファイルが700個あります。名前順で先頭の640ファイルだけを表示します。";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, TModalKind::MessageBox);
    EXPECT_EQ(shown[0].Caption, "注意");
    EXPECT_EQ(shown[0].Text, notice);
    ASSERT_EQ(sel->FileList->GetCount(), 640);
    Command(SelByName);
    // Sorting lists the directory again, so the notice comes a second time. The 640 names kept run
    // from F1000 to F1639.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(sel->Files.File(0).FileName, "F1000.C");
    EXPECT_EQ(sel->Files.File(639).FileName, "F1639.C");

    // Removes F1699 and then F1640 to F1698, 60 files in all. Exactly 640 remain, the largest
    // number that is listed without a notice.
    std::filesystem::remove(dir / "F1699.C");
    for (int i = 0; i < 59; ++i)
        std::filesystem::remove(dir / ("F" + std::to_string(1640 + i) + ".C"));
    shown.clear();
    Command(SelByExtension);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(sel->FileList->GetCount(), 640);
}

// The ".ASM" of a long name stands where that of a short one does, inside
// the list.
TEST_F(SelWinTest, ALongNameLeavesEveryExtensionInView) {
    dir.Write("PROG1.ASM", "x\n");
    dir.Write("another_extremely_long_module_name_for_testing.ASM", "x\n");
    dir.Write("z.ASM", "x\n");
    Open();
    Pump();
    const TListImage image(*sel->FileList);
    const int w = sel->ListFont->GetTextMetrics().tmAveCharWidth;
    // Ink between the item's top and bottom pixel rows (the focus frame's).
    auto pixel = [&](const TRect& item, int x, int y) { return image.Pixel(item, x, y); };
    auto inked = [&](const TRect& item, int x) {
        for (int y = 1; y < item.Height() - 1; ++y)
            if (pixel(item, x, y) != 0xFFFFFFu) return true;
        return false;
    };
    TRect shortRow;
    ASSERT_TRUE(sel->FileList->GetItemRect(IndexOf("PROG1.ASM"), shortRow));
    // Walks left from the edge to the last inked column, which is where the final M of "ASM" ends.
    // A row without ink would stop at 0 and fail the assertion after the loop.
    int right = shortRow.Width() - 2; // the focus frame takes the last column
    while (right > 0 && !inked(shortRow, right))
        --right;
    ASSERT_GT(right, 16 + 8 * w);
    // One name is far too long for the row and one is shorter than PROG1. The compared strip is
    // three average character widths ending at right: with w = 8 and right = 120, columns 97 to
    // 120.
    for (const char* name : {"another_extremely_long_module_name_for_testing.ASM", "z.ASM"}) {
        SCOPED_TRACE(name);
        TRect row;
        ASSERT_TRUE(sel->FileList->GetItemRect(IndexOf(name), row));
        // "ASM", pixel for pixel, and nothing after it.
        for (int x = right - 3 * w + 1; x <= right; ++x)
            for (int y = 1; y < row.Height() - 1; ++y)
                ASSERT_EQ(pixel(row, x, y), pixel(shortRow, x, y)) << x << "," << y;
        for (int x = right + 1; x < row.Width() - 1; ++x)
            ASSERT_FALSE(inked(row, x)) << x;
    }
}

// A control character in a name is drawn as a placeholder in its one cell:
// the row looks exactly like that of the name with "?" in its place, and
// the characters after it stay where they are.
TEST_F(SelWinTest, ControlCharactersInNamesAreDrawnAsPlaceholders) {
    // Each pair is a name with a control character and the same name with "?" in its place. Both
    // files exist, so both rows can be compared in one image.
    const std::pair<const char*, const char*> names[] = {{"A\nB.C", "A?B.C"},
                                                         {"X\x1b[2J.C", "X?[2J.C"}};
    for (const auto& [odd, plain] : names) {
        dir.Write(odd, "x\n");
        dir.Write(plain, "x\n");
    }
    Open();
    Pump();
    const TListImage image(*sel->FileList);
    for (const auto& [odd, plain] : names) {
        SCOPED_TRACE(plain);
        TRect oddRow, plainRow;
        ASSERT_TRUE(sel->FileList->GetItemRect(IndexOf(odd), oddRow));
        ASSERT_TRUE(sel->FileList->GetItemRect(IndexOf(plain), plainRow));
        // Two blank rows would also be equal, so the inked pixels are counted and there must be
        // some.
        int ink = 0;
        // Inside the focus frame's pixel rows and columns.
        for (int y = 1; y < oddRow.Height() - 1; ++y) {
            for (int x = 1; x < oddRow.Width() - 1; ++x) {
                const QRgb at = image.Pixel(oddRow, x, y);
                ASSERT_EQ(at, image.Pixel(plainRow, x, y)) << x << "," << y;
                ink += at != 0xFFFFFFu;
            }
        }
        EXPECT_GT(ink, 0);
    }
}

TEST_F(SelWinTest, ExtensionsTypedInLowerCaseAreStoredUpperCase) {
    WriteFixture();
    dir.Write("VIEW.cxx", "x;\n");
    Open();
    // No category has this extension yet, so the file starts with no known language. Without this
    // check the later change to lcCpp would prove little.
    EXPECT_EQ(sel->Files.File(IndexOf("VIEW.cxx")).Code, lcOther);
    SetModalHook([](TModalInfo& info) {
        auto* mask = dynamic_cast<Tmask*>(info.Window);
        // A failed assertion returns from the hook only, not from the test, and leaves the button
        // unpressed.
        ASSERT_NE(mask, nullptr);
        // Row 3 (C/C++), fifth extension slot.
        mask->Edits[TmaskExtField(3, 5)]->SetText("cxx");
        info.Press(IDOK);
    });
    Command(SelFileTypeDialog);
    // Slots count from 1 in the dialog and in the settings key, but from 0 in Ext: the fifth slot
    // is Ext[4] and is saved as filter35. The file's own extension stays in lower case and still
    // matches.
    EXPECT_EQ(sel->Categories[3].Ext[4], "CXX");
    EXPECT_EQ(sel->Files.File(IndexOf("VIEW.cxx")).Code, lcCpp);
    Command(SelExit);
    EXPECT_NE(SettingsText().find("filter35=CXX"), std::string::npos);
}

TEST_F(SelWinTest, ClosingTheMainFrameClosesItsViewers) {
    WriteFixture();
    Open();
    Select({"MAIN.C", "CALC.PAS"});
    Command(SelView);
    ASSERT_EQ(sel->ViewerCount, 2);
    std::vector<QWidget*> viewerWidgets;
    for (TWindow* child : sel->Children()) {
        if (auto* viewer = dynamic_cast<TMdlEdit*>(child)) {
            ASSERT_TRUE(viewer->IsWindow());
            viewerWidgets.push_back(TWindowImpl::WidgetOf(*viewer));
        }
    }
    ASSERT_EQ(viewerWidgets.size(), 2u);
    // Closing the frame must not ask anything, so any box that comes up is a failure. OK is still
    // pressed to let the test go on.
    SetModalHook([](TModalInfo& info) {
        ADD_FAILURE() << "asked: " << info.Text;
        info.Press(IDOK);
    });
    // The close box and Alt+F4.
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([&] { return released; }));
    // The collected widgets may be destroyed by now, so their pointers are not used. Viewers are
    // recognised among the remaining top-level windows by the "Step" in their titles.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->windowTitle().contains("Step"))
            << w->windowTitle().toStdString();
}
