/*
 * Sends a viewer its colour, font and tab commands and checks the results in three places: the
 * viewer's fields, the settings store and the painted pixels. A dialog runs a modal loop inside
 * SendMessage, so a hook that fills in and ends the dialog is set before the command and removed
 * after it. Each test works in its own sandbox holding the settings text, and the viewers it opens
 * share the Profile() store. Reading a key back with a marker default tells a stored value from
 * one that was not written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QListWidget>
#include <string>

#include "base/LanguageCode.h"
#include "platform/GdiConstants.h"
#include "platform/ModalHook.h"
#include "platform/TClientDC.h"
#include "platform/TFont.h"
#include "resources/ViewerCommands.h"
#include "settings/Profile.h"

#include "ViewerWindows.h"

namespace {

// Italic=1 is stored on purpose, so that the font test can see OK replace it with 0. There is no
// COLOR section, so colours start at their defaults and their keys are absent until a command
// writes them.
const char* const Settings = "[FONT]\nFaceName=IPAGothic\nHeight=16\nItalic=1\n"
                             "[POS]\nAttr.X=0\nAttr.Y=0\nAttr.W=600\nAttr.H=400\n";

// Returns "(none)" for an absent key, which lets a test prove that Cancel or a tab command wrote
// nothing. It leaves the current section of the shared Profile() changed.
std::string Stored(const char* section, const char* key) {
    Profile().SetSection(section);
    return Profile().ReadString(key, "(none)");
}

// Picks colour in the colour dialog and ends it with button.
void AnswerColourDialog(TColor colour, int button, std::vector<TColor>* customs = nullptr) {
    // The hook stays in force after this function returns, so the caller removes it once the
    // command is done. customs is kept as a plain pointer and must outlive the hook; it receives
    // the palette as it stood before the dialog ended.
    SetModalHook([colour, button, customs](TModalInfo& info) {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // If the modal window is something other than a colour dialog, the loop is still ended, so
        // the test fails on its checks and does not hang.
        if (dialog == nullptr) return info.End(IDCANCEL);
        if (customs != nullptr) {
            for (int i = 0; i < QColorDialog::customCount(); ++i) {
                const QColor c = QColorDialog::customColor(i);
                customs->push_back(TColor(c.red(), c.green(), c.blue()));
            }
        }
        dialog->setCurrentColor(QColor(colour.Red(), colour.Green(), colour.Blue()));
        info.Press(button);
    });
}

} // namespace

TEST(ViewerColours, CommandStoresTheColourAndLeavesOtherViewersAlone) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer first(sandbox.Entry("A.C", "int a;\n", lcCpp));
    TOpenViewer second(sandbox.Entry("B.C", "int a;\n", lcCpp), 1);
    // Taken before the first viewer changes, as the reference for the second viewer's look.
    const TPixels secondBefore = second.Pixels();
    const TColor red(255, 0, 0);

    std::vector<TColor> customs;
    AnswerColourDialog(red, IDOK, &customs);
    first.viewer->SendMessage(WM_COMMAND, CmLineColor);
    SetModalHook({});
    ASSERT_EQ(customs.size(), 16u);
    EXPECT_EQ(customs[0], TColor(1, 1, 1));
    EXPECT_EQ(customs[15], TColor(240, 240, 240));
    EXPECT_EQ(first.viewer->LineColor, red);
    // Colours are stored as decimal numbers with red in the lowest byte, so pure red (255, 0, 0)
    // becomes 255, while pure blue would be 16711680.
    EXPECT_EQ(Stored("COLOR", "LineColor"), "255");
    first.viewer->UpdateWindow();
    EXPECT_GT(CountTinted(first.Pixels(), *first.viewer, 0, 0, 5, red), 0);

    // Forces a full paint, so a colour shared by mistake between viewers would show up in the
    // comparison below.
    second.Repaint();
    EXPECT_NE(second.viewer->LineColor, red);
    EXPECT_TRUE(second.Pixels() == secondBefore);
    // A viewer opened now reads the stored colour.
    TOpenViewer third(sandbox.Entry("C.C", "int a;\n", lcCpp), 2);
    EXPECT_EQ(third.viewer->LineColor, red);

    // Cancel changes nothing and writes nothing.
    AnswerColourDialog(TColor(0, 0, 255), IDCANCEL);
    first.viewer->SendMessage(WM_COMMAND, CmFunctionColor);
    SetModalHook({});
    // With no colour stored, this is the default yellow, 0x00FFFF, still in place after Cancel.
    EXPECT_EQ(first.viewer->FunctionColor, TColor(0x00FFFFu));
    EXPECT_EQ(Stored("COLOR", "Function"), "(none)");
}

TEST(ViewerColours, EachCommandHasItsKey) {
    // Ties each command to its key in COLOR. The names mostly match, but CmFunctionColor writes
    // "Function".
    const struct {
        unsigned command;
        const char* key;
    } cases[] = {{CmLineColor, "LineColor"},   {CmLineBack, "LineBack"},
                 {CmTextColor, "TextColor"},   {CmTextBack, "TextBack"},
                 {CmSelectBack, "SelectBack"}, {CmComColor, "ComColor"},
                 {CmCtrlColor, "CtrlColor"},   {CmFunctionColor, "Function"}};
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("K.C", "int a;\n", lcCpp));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AnswerColourDialog(TColor(1, 2, 3), IDOK);
        open.viewer->SendMessage(WM_COMMAND, c.command);
        SetModalHook({});
        // The three parts differ so that a swap would show: 1 + 2 * 256 + 3 * 65536 = 197121.
        EXPECT_EQ(Stored("COLOR", c.key), std::to_string(TColor(1, 2, 3).Value()));
    }
}

// OK on the dialog that starts upright makes an italic text upright and
// stores Italic 0; rows follow the client area and the new height.
TEST(ViewerFont, OkStoresTheFontAndRowsFollowTheClientArea) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("F.C", "int a;\nint b;\n", lcCpp));
    TMdlDraw& v = *open.viewer;
    // LogFont says upright although the settings hold Italic=1. The "0" expected in the store
    // after OK therefore has to come from the dialog's write.
    EXPECT_EQ(v.LogFont.lfItalic, 0);
    SetModalHook([](TModalInfo& info) {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* sizes = dialog != nullptr ? dialog->findChild<QListWidget*>("sizes") : nullptr;
        if (sizes == nullptr) return info.End(IDCANCEL);
        // The list must hold an entry reading exactly "20", since front() needs at least one
        // match.
        sizes->setCurrentItem(sizes->findItems("20", Qt::MatchExactly).front());
        info.Press(IDOK);
    });
    v.SendMessage(WM_COMMAND, CmViewerFont);
    SetModalHook({});
    EXPECT_EQ(Stored("FONT", "FaceName"), "IPAGothic");
    EXPECT_EQ(Stored("FONT", "Height"), "20");
    EXPECT_EQ(Stored("FONT", "Italic"), "0");
    EXPECT_EQ(v.LogFont.lfHeight, 20);
    // Whole rows and columns count, by integer division: a client height of 390, for example,
    // gives 19 rows of 20 pixels. Both depend on the new font, so they must be worked out again
    // after OK.
    EXPECT_EQ(v.Rows, v.GetClientRect().Height() / 20);
    EXPECT_EQ(v.Columns, v.GetClientRect().Width() / v.LogFont.lfWidth);
    EXPECT_EQ(v.LogFont.lfWidth, 10);

    // The gutter is drawn in the new font, upright: as the same text drawn
    // by hand in a row below the file.
    v.UpdateWindow();
    const int w = v.LogFont.lfWidth;
    const int h = v.LogFont.lfHeight;
    // The file has three lines, counting the empty one after the last line feed, so the bottom row
    // is free for the reference text.
    const int refRow = v.Rows - 1;
    {
        TClientDC dc(v);
        LOGFONT upright = v.LogFont;
        upright.lfItalic = 0;
        TFont gutterFont(upright);
        dc.SelectObject(gutterFont);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(v.TextBack);
        dc.SetTextColor(v.LineColor);
        const std::string gutter = "   2|0|";
        // One fixed advance per character puts the text on the viewer's cell grid, whatever widths
        // the font itself reports.
        std::vector<int> dx(gutter.size(), w);
        TRect cells(0, refRow * h, 7 * w, (refRow + 1) * h);
        dc.ExtTextOut(0, refRow * h, ETO_OPAQUE, &cells, gutter, dx.data());
    }
    const TPixels pixels = open.Pixels();
    // Compares row 1, which shows line number 2, with the reference row pixel by pixel across the
    // seven gutter cells.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 7 * w; ++x)
            ASSERT_EQ(pixels.At(x, h + y), pixels.At(x, refRow * h + y)) << x << "," << y;

    // Cancel keeps everything.
    SetModalHook([](TModalInfo& info) { info.Press(IDCANCEL); });
    v.SendMessage(WM_COMMAND, CmViewerFont);
    SetModalHook({});
    EXPECT_EQ(v.LogFont.lfHeight, 20);
}

TEST(ViewerTabs, CommandsSetTheTabSize) {
    TViewerSandbox sandbox(Settings);
    TOpenViewer open(sandbox.Entry("T.C", "\tx;\n", lcCpp));
    EXPECT_EQ(open.viewer->TabSize, 4);
    open.viewer->SendMessage(WM_COMMAND, CmTabSize8);
    EXPECT_EQ(open.viewer->TabSize, 8);
    open.viewer->SendMessage(WM_COMMAND, CmTabSize4);
    EXPECT_EQ(open.viewer->TabSize, 4);
    // The tab commands change this viewer alone and leave the stored default as it was.
    EXPECT_EQ(Stored("TAB", "TabCpp"), "(none)");
}
