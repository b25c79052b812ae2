/*
 * Drives the input, font and colour dialogs without a user. A test installs a modal hook, which
 * runs while Execute has the dialog open: it reads what is shown, works the widgets and ends the
 * dialog, and the test then checks the result and the caller's data. The hook is shared state, so
 * it is cleared between tests. The last test runs the colour dialog in child processes to see what
 * is left on disk.
 */
#include "platform/ModalHook.h"
#include "platform/TApplication.h"
#include "platform/TChooseColorDialog.h"
#include "platform/TChooseFontDialog.h"
#include "platform/TEdit.h"
#include "platform/TInputDialog.h"

#include "tests/platform/TestWindows.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create()); }
    // Hooks capture locals of a test by reference, so one left in place would reach dead variables
    // at the next dialog.
    void TearDown() override { SetModalHook({}); }
    TWindow owner{nullptr};
};

TEST_F(CommonDialogTest, TheInputDialogShowsItsTextsAndReturnsTheTextOnlyOnOk) {
    // Start text and result share this buffer. Eight bytes leave seven for text, so typing
    // "abcdefghij" gives "abcdefg".
    char buffer[8] = "old";
    TModalInfo seen;
    std::string shown;
    SetModalHook([&](TModalInfo& info) {
        seen = info;
        auto* edit = dynamic_cast<TEdit*>(info.Window->ChildWithId(ID_INPUT));
        ASSERT_NE(edit, nullptr);
        shown = edit->GetText();
        QWidget* field = TWindowImpl::WidgetOf(*edit);
        field->setFocus();
        // Selects "old" so that the typing replaces it; otherwise both would share the seven
        // bytes.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "abcdefghij");
        // Return alone must end the dialog with IDOK, so the hook presses no button here.
        QTest::keyClick(field, Qt::Key_Return);
    });
    {
        TInputDialog dialog(&owner, "検索", "検索文字を入力してください", buffer, sizeof buffer);
        EXPECT_EQ(dialog.Execute(), IDOK);
    }
    EXPECT_EQ(seen.Kind, TModalKind::InputDialog);
    EXPECT_EQ(seen.Caption, "検索");
    EXPECT_EQ(seen.Text, "検索文字を入力してください");
    ASSERT_EQ(seen.Buttons.size(), 2u);
    EXPECT_EQ(seen.Buttons[0].Text, "OK");
    EXPECT_EQ(seen.Buttons[1].Text, "ｷｬﾝｾﾙ");
    EXPECT_EQ(shown, "old");
    // The field holds what fits the buffer.
    EXPECT_STREQ(buffer, "abcdefg");

    SetModalHook([](TModalInfo& info) {
        // The field is changed before the cancel, so the buffer check below shows that the new
        // text was dropped.
        dynamic_cast<TEdit*>(info.Window->ChildWithId(ID_INPUT))->SetText("new");
        info.Press(IDCANCEL);
    });
    TInputDialog dialog(&owner, "検索", "検索文字を入力してください", buffer, sizeof buffer);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_STREQ(buffer, "abcdefg");
}

TEST_F(CommonDialogTest, FixedPitchFacesAreDecidedByMeasuring) {
    const auto fixed = TChooseFontDialog::FaceNames(true);
    const auto all = TChooseFontDialog::FaceNames(false);
    auto has = [](const std::vector<std::string>& faces, const char* face) {
        return std::find(faces.begin(), faces.end(), face) != faces.end();
    };
    // The desktop calls IPAGothic dual-width; measured, it is fixed.
    EXPECT_TRUE(has(fixed, "IPAGothic"));
    // Its presence in the full list proves that the font is installed, so its absence from the
    // fixed list comes from the measuring.
    EXPECT_TRUE(has(all, "IPAPGothic"));
    EXPECT_FALSE(has(fixed, "IPAPGothic"));
    EXPECT_LT(fixed.size(), all.size());
}

TEST_F(CommonDialogTest, TheFontDialogStartsFromTheRequestAndGivesANegativeHeight) {
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
    data.LogFont.lfHeight = 12;
    data.LogFont.lfWeight = FW_NORMAL;
    data.LogFont.lfItalic = 1;
    std::strcpy(data.LogFont.lfFaceName, "Terminal");

    std::string startFace;
    std::string startSize;
    int startStyle = -1;
    SetModalHook([&](TModalInfo& info) {
        EXPECT_EQ(info.Kind, TModalKind::FontDialog);
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The lists are found by their Qt object names, which the dialog must keep.
        auto* faces = dialog->findChild<QListWidget*>("faces");
        auto* sizes = dialog->findChild<QListWidget*>("sizes");
        auto* styles = dialog->findChild<QListWidget*>("styles");
        startFace = faces->currentItem()->text().toStdString();
        startSize = sizes->currentItem()->text().toStdString();
        startStyle = styles->currentRow();
        sizes->setCurrentItem(sizes->findItems("20", Qt::MatchExactly).front());
        // Row 2 is bold and row 1, the start, is italic. Picking bold has to set the weight and
        // also clear lfItalic.
        styles->setCurrentRow(2);
        info.Press(IDOK);
    });
    EXPECT_EQ(TChooseFontDialog(&owner, data).Execute(), IDOK);
    EXPECT_EQ(startFace, "IPAGothic"); // the nearest installed face
    EXPECT_EQ(startSize, "12");
    EXPECT_EQ(startStyle, 1);
    EXPECT_STREQ(data.LogFont.lfFaceName, "Terminal"); // the face was not touched
    // The chosen size 20 comes back as -20: in a LOGFONT a negative height is the character
    // height, a positive one the cell height.
    EXPECT_EQ(data.LogFont.lfHeight, -20);
    EXPECT_EQ(data.LogFont.lfWeight, FW_BOLD);
    EXPECT_EQ(data.LogFont.lfItalic, 0);

    // The second dialog starts from the data that the first one left, so a cancel must keep the
    // height at -20.
    const LOGFONT before = data.LogFont;
    SetModalHook([](TModalInfo& info) { info.Press(IDCANCEL); });
    EXPECT_EQ(TChooseFontDialog(&owner, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.LogFont.lfHeight, before.lfHeight);
}

struct TFontFaceCase {
    const char* How;
    const char* Requested;
    // The face the user picks, none when the face is left alone.
    const char* Picked;
    // The face the list starts on, and whether a note says it is not the
    // one asked for.
    const char* Shown;
    bool Noted;
    // The face name in the LOGFONT after OK.
    const char* Result;
};

// gtest prints a parameter with this operator, so a failing case is reported by its How text.
std::ostream& operator<<(std::ostream& out, const TFontFaceCase& c) {
    return out << c.How;
}

class FontFaceTest : public CommonDialogTest,
                     public ::testing::WithParamInterface<TFontFaceCase> {};

TEST_P(FontFaceTest, OkKeepsTheRequestedFaceUnlessTheUserPicksOne) {
    const TFontFaceCase& c = GetParam();
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
    data.LogFont.lfHeight = 14;
    data.LogFont.lfWeight = FW_BOLD;
    std::strcpy(data.LogFont.lfFaceName, c.Requested);
    std::string shown;
    bool noted = false;
    std::string size;
    int style = -1;
    SetModalHook([&](TModalInfo& info) {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* faces = dialog->findChild<QListWidget*>("faces");
        shown = faces->currentItem()->text().toStdString();
        const auto* note = dialog->findChild<QLabel*>("substitute");
        // isVisibleTo asks whether the note would show along with the dialog, whatever the state
        // of the dialog itself. A dialog without the label counts as having no note.
        noted = note != nullptr && note->isVisibleTo(dialog);
        size = dialog->findChild<QListWidget*>("sizes")->currentItem()->text().toStdString();
        style = dialog->findChild<QListWidget*>("styles")->currentRow();
        // In the last case the picked face is already the current one. It must still count as a
        // pick, as the result changes from "Terminal" to "IPAGothic".
        if (c.Picked != nullptr)
            faces->setCurrentItem(
                faces->findItems(QString::fromUtf8(c.Picked), Qt::MatchExactly).front());
        info.Press(IDOK);
    });
    ASSERT_EQ(TChooseFontDialog(&owner, data).Execute(), IDOK);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(noted, c.Noted);
    // Size and style come from the request even when its face is missing.
    EXPECT_EQ(size, "14");
    EXPECT_EQ(style, 2); // bold
    EXPECT_STREQ(data.LogFont.lfFaceName, c.Result);
}

// A substitute that is merely shown is not written back: the first case starts on IPAGothic and
// still ends with "Terminal".
const TFontFaceCase FontFaceCases[] = {
    {"a missing face, OK at once", "Terminal", nullptr, "IPAGothic", true, "Terminal"},
    {"an installed face, OK at once", "DejaVu Sans Mono", nullptr, "DejaVu Sans Mono", false,
     "DejaVu Sans Mono"},
    {"a missing face, another picked", "Terminal", "DejaVu Sans Mono", "IPAGothic", true,
     "DejaVu Sans Mono"},
    {"a missing face, the nearest picked", "Terminal", "IPAGothic", "IPAGothic", true, "IPAGothic"},
};

INSTANTIATE_TEST_SUITE_P(Faces, FontFaceTest, ::testing::ValuesIn(FontFaceCases));

TEST_F(CommonDialogTest, TheFontDialogsHeadingsTakeTheFocusToTheirLists) {
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY;
    std::vector<std::string> focused;
    SetModalHook([&](TModalInfo& info) {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Shortcuts work only in the active window, so the keys must wait for it.
        ASSERT_TRUE(WaitFor([&] { return dialog->isActiveWindow(); }));
        // The faces come last, so that the focus has to travel back to them and cannot just have
        // stayed where the dialog opened.
        for (const Qt::Key key : {Qt::Key_Y, Qt::Key_S, Qt::Key_F}) {
            QTest::keyClick(dialog, key, Qt::AltModifier);
            Pump();
            QWidget* focus = QApplication::focusWidget();
            // No focus is recorded as an empty name, which fails the comparison below instead of
            // crashing here.
            focused.push_back(focus != nullptr ? focus->objectName().toStdString() : "");
        }
        info.Press(IDCANCEL);
    });
    TChooseFontDialog(&owner, data).Execute();
    EXPECT_EQ(focused, (std::vector<std::string>{"styles", "sizes", "faces"}));
}

// What the user does in one colour dialog: define custom colour 3, pick a
// colour, end with button.
int RunColourDialog(TWindow* owner, TColor* table, TColor& color, int button,
                    std::vector<TColor>* shown = nullptr) {
    TChooseColorDialog::TData data;
    data.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP;
    data.Color = color;
    // The dialog works on the caller's array, which must have room for CustomColorCount entries.
    data.CustColors = table;
    SetModalHook([&](TModalInfo& info) {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // -1 is none of the results that the callers expect, so their checks fail and the dialog
        // does not stay open.
        if (dialog == nullptr) return info.End(-1);
        if (shown != nullptr) {
            // Qt keeps the custom colours in one store for the whole process. The program's table
            // must be in it by now, and it has to be read before entry 3 is overwritten below.
            for (int i = 0; i < CustomColorCount; ++i) {
                const QColor c = QColorDialog::customColor(i);
                shown->push_back(TColor(c.red(), c.green(), c.blue()));
            }
        }
        QColorDialog::setCustomColor(3, QColor(0, 0, 255));
        dialog->setCurrentColor(QColor(255, 0, 0));
        info.Press(button);
    });
    const int result = TChooseColorDialog(owner, data).Execute();
    // The hook refers to this function's locals and parameters, so it must go before they do.
    SetModalHook({});
    // Copied back after a cancel too, so that the caller can see whether the dialog left the
    // colour alone.
    color = data.Color;
    return result;
}

TEST_F(CommonDialogTest, TheColourDialogIsInJapanese) {
    TApplication app("colour");
    TChooseColorDialog::TData data;
    std::vector<TModalButton> buttons;
    std::vector<std::string> labels;
    SetModalHook([&](TModalInfo& info) {
        buttons = info.Buttons;
        // The labels exist only while the dialog is open, so their texts are copied out here.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                labels.push_back(label->text().toStdString());
        }
        info.Press(IDCANCEL);
    });
    EXPECT_EQ(TChooseColorDialog(&owner, data).Execute(), IDCANCEL);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].Id, IDOK);
    EXPECT_EQ(buttons[1].Id, IDCANCEL);
    EXPECT_EQ(buttons[1].Text, "キャンセル");
    // QLabel::text keeps the & of the shortcut, so the text searched for has it too.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "基本カラー(&B)"), labels.end());
}

// Gives each entry a grey of its own, so that a misplaced one shows: entry k is 16 * k in each
// channel, 48 for entry 3 and 80 for entry 5. Up to entry 15 the values fit a byte.
void FillGreys(TColor* table) {
    table[0] = TColor(1, 1, 1);
    for (int k = 1; k < CustomColorCount; ++k)
        table[k] = TColor(16 * k, 16 * k, 16 * k);
}

TEST_F(CommonDialogTest, TheColourDialogShowsAndChangesTheProgramsCustomColours) {
    TColor table[CustomColorCount];
    FillGreys(table);
    TColor color(0x808080u);
    std::vector<TColor> shown;
    EXPECT_EQ(RunColourDialog(&owner, table, color, IDOK, &shown), IDOK);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(CustomColorCount));
    EXPECT_EQ(shown[0], TColor(1, 1, 1));
    EXPECT_EQ(shown[5], TColor(80, 80, 80));
    EXPECT_EQ(color, TColor(255, 0, 0));
    EXPECT_EQ(table[3], TColor(0, 0, 255));

    TColor kept(0x123456u);
    shown.clear();
    // The first run left blue in this entry. The second dialog must show the green set here, so
    // the table wins over what Qt still holds.
    table[3] = TColor(0, 255, 0);
    EXPECT_EQ(RunColourDialog(&owner, table, kept, IDCANCEL, &shown), IDCANCEL);
    EXPECT_EQ(shown[3], TColor(0, 255, 0));
    // The hook had chosen red before the cancel, and that choice must be dropped.
    EXPECT_EQ(kept, TColor(0x123456u));
}

// A program run in a process of its own, with its configuration in dir:
// the user defines a custom colour and the program ends. Exits 0 when the
// dialog showed the program's own table.
void ColourSession() {
    TWindow owner(nullptr);
    // Each failure has its own exit code, which gtest reports: 2 for no window, 3 for a dialog not
    // ended by OK, 4 for wrong colours.
    if (!owner.Create()) std::exit(2);
    TColor table[CustomColorCount];
    FillGreys(table);
    TColor color;
    std::vector<TColor> shown;
    if (RunColourDialog(&owner, table, color, IDOK, &shown) != IDOK) std::exit(3);
    // FillGreys puts 16 * 3 = 48 into entry 3. A colour stored by an earlier session or read from
    // Qt's file would show here instead. The size is tested first, so the index is valid.
    if (shown.size() != CustomColorCount || shown[3] != TColor(48, 48, 48)) std::exit(4);
    std::exit(0);
}

TEST(CommonDialogDeathTest, CustomColoursAreNotStoredAndDoNotSurviveARestart) {
    // The other style just forks, and the child would then share the parent's Qt state and its
    // connection to the window system.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each session runs this test again in a process of its own, up to its
    // EXPECT_EXIT; it finds the configuration through the environment.
    const bool session = qEnvironmentVariableIsSet("KVO_COLOUR_SESSION");
    // Filled in the parent only; a session must neither make nor remove the directory that it is
    // being tested in.
    std::optional<QTemporaryDir> home;
    QString config;
    QString qtFile;
    // The entry has the same index, 3, that the sessions define and check, so a mix-up between
    // file and table would be seen.
    const QByteArray seeded = "[Qt]\ncustomColors\\3=4294901760\n";
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    if (!session) {
        home.emplace();
        ASSERT_TRUE(home->isValid());
        config = home->path() + "/config";
        ASSERT_TRUE(QDir().mkpath(config));
        // A colour another program left in the user's Qt configuration.
        qtFile = config + "/QtProject.conf";
        QFile file(qtFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(seeded);
        // Closed now so that the content is on disk before a session starts.
        file.close();
        // The children inherit the environment, so it must be complete before the first
        // EXPECT_EXIT.
        qputenv("HOME", home->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        qputenv("KVO_COLOUR_SESSION", "1");
    }
    // Two runs: neither sees what the other defined or what Qt keeps.
    EXPECT_EXIT(ColourSession(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ColourSession(), ::testing::ExitedWithCode(0), "");
    // What follows needs the paths that only the parent has set.
    if (session) return;
    qunsetenv("KVO_COLOUR_SESSION");
    qputenv("HOME", oldHome);
    // qgetenv gives an empty value for a variable that is not set, so empty is restored by
    // unsetting it.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);

    QFile file(qtFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must be the same byte for byte, and the two listings, hidden entries included, show
    // that no session created a file elsewhere under the directory.
    EXPECT_EQ(file.readAll(), seeded);
    EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"QtProject.conf"});
    EXPECT_EQ(QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"config"});
}

} // namespace
