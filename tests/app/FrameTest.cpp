// The application object, the main frame and the about box.
#include <string>
#include <vector>

#include <QApplication>
#include <QTextBrowser>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/TDlgFrame.h"
#include "app/about/kvoAboutDlg.h"
#include "app/kvoApp.h"
#include "platform/ImageResources.h"
#include "platform/Look.h"
#include "platform/SystemMetrics.h"
#include "platform/TBitmap.h"
#include "platform/TStatic.h"
#include "platform/qt/WindowImpl.h"
#include "resources/AboutDialog.h"
#include "resources/FileIcons.h"
#include "resources/HelpText.h"
#include "resources/MainMenu.h"
#include "resources/ProgramIcon.h"
#include "resources/SelectDialog.h"
#include "select/ui/TSelWin.h"
#include "tests/app/SelWinFixture.h"
#include "tests/common/EventLoop.h"

namespace {

// The main frame as the application builds it, without running the loop.
class TBuiltApp {
public:
    // The show state has to be set before InitMainWindow, which may replace it: a maximized start,
    // for example, ends as SW_SHOWNORMAL.
    explicit TBuiltApp(int argumentCount, int showState = SW_SHOWNORMAL) : app(argumentCount) {
        app.nCmdShow = showState;
        app.InitMainWindow();
    }
    // The frame goes before the application so that no loop is told to end:
    // the tests run no loop of the application's own.
    ~TBuiltApp() {
        // The pointer is fetched before the application lets go of the frame, since it is needed
        // for the delete.
        TFrameWindow* frame = app.GetMainWindow();
        app.SetMainWindow(nullptr);
        delete frame;
    }
    // Valid from the end of the constructor until the destructor detaches the frame.
    TFrameWindow& Frame() { return *app.GetMainWindow(); }
    kvoApp app;
};

} // namespace

TEST_F(SelWinTest, TheMainFrameIsCentredFixedAndCarriesTheMenuAndIcon) {
    TBuiltApp built(1);
    TFrameWindow& frame = built.Frame();
    EXPECT_NE(dynamic_cast<TDlgFrame*>(&frame), nullptr);
    EXPECT_EQ(frame.Title(), "Kelvano for Windows");
    EXPECT_STREQ(frame.GetClassName(), "Kelvano");
    // The attributes are checked before Create(), as InitMainWindow left them.
    EXPECT_EQ(frame.Attr.Style & WS_THICKFRAME, 0u);
    // The position centres a 360 x 280 window: on a 1920 x 1080 screen X is (1920 - 360) / 2 = 780
    // and Y is (1080 - 280) / 2 = 400.
    EXPECT_EQ(frame.Attr.X, (GetSystemMetrics(SM_CXSCREEN) - 360) / 2);
    EXPECT_EQ(frame.Attr.Y, (GetSystemMetrics(SM_CYSCREEN) - 280) / 2);
    EXPECT_EQ(frame.Attr.AccelTable, MainAccelerators);
    EXPECT_NE(dynamic_cast<TSelWin*>(frame.GetClientWindow()), nullptr);

    ASSERT_TRUE(frame.Create());
    frame.Show(SW_SHOWNORMAL);
    Pump();
    QWidget* frameWidget = TWindowImpl::WidgetOf(frame);
    QWidget* client = TWindowImpl::WidgetOf(*frame.GetClientWindow());
    // The frame holds exactly the dialog (236 x 169 units) below its menu.
    const TRect dialog =
        static_cast<TDialog*>(frame.GetClientWindow())->MapDialogRect(TRect(0, 0, 236, 169));
    // The dialog's size is given in dialog units, which depend on the font, so the expected pixels
    // come from MapDialogRect and not from fixed numbers.
    EXPECT_EQ(client->size(), QSize(dialog.Width(), dialog.Height()));
    EXPECT_EQ(frameWidget->width(), client->width());
    EXPECT_EQ(frame.GetClientRect().Height(), client->height());
    EXPECT_FALSE(frameWidget->windowIcon().isNull());
    // It cannot be resized.
    const QSize before = frameWidget->size();
    // Asks for a larger size in both directions; the frame must still have its old size once the
    // events have run.
    frameWidget->resize(before.width() + 100, before.height() + 50);
    Pump();
    EXPECT_EQ(frameWidget->size(), before);
}

TEST_F(SelWinTest, ShowStateAndLookFollowTheStart) {
    struct TCase {
        int Arguments;
        int ShowState;
        int Shown;
        bool Ctl3d;
    };
    // A maximized or non-activating start is shown as normal, while a minimized one stays
    // minimized. The 3-D look is on only with an argument count of 1 and goes off with 2 or 3.
    const TCase cases[] = {
        {1, SW_SHOWNORMAL, SW_SHOWNORMAL, true},       {1, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, true},
        {1, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED, true}, {2, SW_SHOWNORMAL, SW_SHOWNORMAL, false},
        {3, SW_SHOWNOACTIVATE, SW_SHOWNORMAL, false},
    };
    for (const TCase& c : cases) {
        // Puts both inputs into one number: one argument with SW_SHOWMAXIMIZED (3) is traced as
        // 103.
        SCOPED_TRACE(c.Arguments * 100 + c.ShowState);
        TBuiltApp built(c.Arguments, c.ShowState);
        EXPECT_EQ(built.app.nCmdShow, c.Shown);
        EXPECT_EQ(built.app.Ctl3dEnabled(), c.Ctl3d);
        // Ctl3dLook() is asked without an application object, so each case has to set it anew
        // whatever the case before left.
        EXPECT_EQ(Ctl3dLook(), c.Ctl3d);
    }
}

TEST_F(SelWinTest, TheAboutBoxShowsItsTextsAtEveryOpening) {
    WriteFixture();
    Open();
    std::vector<std::vector<std::string>> openings;
    // The one hook answers both openings and adds a list of texts for each, so the two can be
    // compared with the same expectation.
    SetModalHook([&](TModalInfo& info) {
        auto* about = dynamic_cast<kvoAboutDlg*>(info.Window);
        ASSERT_NE(about, nullptr);
        std::vector<std::string> texts = {info.Caption};
        // The texts are read from the live controls but in template order, which fixes the order
        // of expected after the caption. Icon controls are left out because they show a picture
        // and no wording.
        for (const TControlTemplate& entry : about->Template().Controls) {
            if (entry.Class == TControlClass::Static && (entry.Style & SS_TYPEMASK) != SS_ICON)
                texts.push_back(about->ControlOf(entry)->GetWindowText());
        }
        openings.push_back(texts);
        info.Press(IDOK);
    });
    Command(SelVersion);
    Command(MenuAbout);
    const std::vector<std::string> expected = {"kvo プログラムについて", "Kelvano for Windows",
                                               "Version 1.07", AboutRightsText, ""};
    // Both commands must have opened the box before the lists are indexed.
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0], expected);
    EXPECT_EQ(openings[1], expected);
    EXPECT_NE(std::string(AboutRightsText).find('\n'), std::string::npos);
}

TEST_F(SelWinTest, HelpOpensTheProgramsOwnHelpAtItsContents) {
    WriteFixture();
    Open();
    Command(SelHelp);
    // The help window and its text.
    const auto shownHelp = [] {
        // Only a visible window whose own text browser it is counts, so a help window that was
        // closed but still exists is not found.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* text = w->findChild<QTextBrowser*>();
            if (text != nullptr && text->window() == w && w->isVisible()) return text;
        }
        // The cast gives this return the same type as the one above, which the lambda's deduced
        // return type requires.
        return static_cast<QTextBrowser*>(nullptr);
    };
    QTextBrowser* help = nullptr;
    // The condition also stores the browser it finds, so help is set for the checks below.
    ASSERT_TRUE(WaitFor([&] { return (help = shownHelp()) != nullptr; }));
    EXPECT_EQ(help->window()->windowTitle().toStdString(), HelpTitle);
    const std::string text = help->toPlainText().toStdString();
    for (const char* topic : {"ファイル選択ウィンドウ", "ｶｳﾝﾄ実行", "[言語不明]", "kvo.ini",
                              "[APPFONT]", "前方構文解析", "ファイルが選択されていません"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    // Closing the window first makes the last check prove that the menu command shows the help
    // again.
    help->window()->close();
    Pump();
    Command(MenuHelpContents);
    EXPECT_TRUE(WaitFor([&] { return shownHelp() != nullptr; }));
}

// Needs no window fixture, only the resources that main registers before the tests run.
TEST(ProgramImages, IconAndFileIconsDecode) {
    const TBitmap icons(nullptr, FileIconsBitmap);
    ASSERT_TRUE(icons.IsValid());
    // The file icons form one bitmap of FileIconCount columns and two rows, each cell FileIconSize
    // square.
    EXPECT_EQ(icons.Width(), FileIconSize * FileIconCount);
    EXPECT_EQ(icons.Height(), 2 * FileIconSize);
    const auto icon = FindIconResource(ProgramIcon);
    ASSERT_TRUE(icon.has_value());
    QImage image;
    // Decodes the icon's bytes with Qt itself, so a damaged or unsupported image fails here.
    ASSERT_TRUE(image.loadFromData(icon->data(), static_cast<int>(icon->size())));
    EXPECT_EQ(image.size(), QSize(ProgramIconSize, ProgramIconSize));
    EXPECT_TRUE(image.hasAlphaChannel());
}
