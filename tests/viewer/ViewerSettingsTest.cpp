/*
 * Tests how stored settings become a viewer's colours, font, tab size and frame place, without
 * opening a window. Each test first points the shared Profile() at a file of its own, then calls
 * the reading functions with plain numbers for the screen size and the viewer's index. The cases
 * cover absent keys, unreadable or extreme values, and the shift from one viewer of the cascade to
 * the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "base/LanguageCode.h"
#include "settings/Profile.h"
#include "viewer/FrameGeometry.h"
#include "viewer/ViewerSettings.h"

#include "tests/common/TempDir.h"

namespace {

// Points the settings store at a file of its own holding text.
class SettingsFile {
public:
    // Writes the text first and then switches the shared Profile() to that path. The object owns
    // the directory, so it must live as long as the test reads settings.
    explicit SettingsFile(const std::string& text) {
        Profile().SetFileName(dir.Write("kvo.ini", text).c_str());
    }

private:
    TTempDir dir;
};

} // namespace

TEST(ViewerSettings, DefaultsWithoutASettingsFile) {
    TTempDir dir;
    // The path names a file that is not there, so every value read below is a default.
    Profile().SetFileName((dir / "absent.ini").c_str());
    // The tab default depends on the language: 4 for C++ and Pascal, 8 for the rest.
    const struct {
        LanguageCode language;
        int tab;
    } tabs[] = {{lcAsm, 8}, {lcBasic, 8}, {lcCpp, 4}, {lcPascal, 4}, {lcOther, 8}, {lcProgram, 8}};
    for (auto t : tabs)
        EXPECT_EQ(ReadViewerSettings(Profile(), t.language).TabSize, t.tab) << t.language;

    TViewerSettings s = ReadViewerSettings(Profile(), lcCpp);
    EXPECT_EQ(s.Colors.LineColor, 652280u);
    EXPECT_EQ(s.Colors.LineBack, 0u);
    EXPECT_EQ(s.Colors.TextColor, 16777215u);
    EXPECT_EQ(s.Colors.TextBack, 0u);
    EXPECT_EQ(s.Colors.SelectBack, 8421504u);
    EXPECT_EQ(s.Colors.ComColor, 16776960u);
    EXPECT_EQ(s.Colors.CtrlColor, 65535u);
    EXPECT_EQ(s.Colors.FunctionColor, 65535u);
    EXPECT_EQ(s.Font.FaceName, "Terminal");
    EXPECT_EQ(s.Font.Height, 12);
    EXPECT_EQ(s.Font.Weight, 400);
    EXPECT_EQ(s.Font.Italic, 0);
}

TEST(ViewerSettings, StoredValuesAndTheirFallbacks) {
    // Mixes valid, malformed and out-of-range values, so that one file shows which of them fall
    // back to a default and which are taken as they are read.
    SettingsFile file("[TAB]\nTabCpp=2\nTabPas=0\nTabAsm=-3\nTabOth=3\n"
                      "[COLOR]\nLineColor=abc\nLineBack= -1\nTextColor=123xyz\nTextBack=+7\n"
                      "Function=255\n"
                      "[FONT]\nFaceName=" +
                      std::string(40, 'F') + "\nHeight=0\nWeight=700\nItalic=1\n");
    EXPECT_EQ(ReadViewerSettings(Profile(), lcCpp).TabSize, 2);
    EXPECT_EQ(ReadViewerSettings(Profile(), lcPascal).TabSize, 4); // 0: the default
    EXPECT_EQ(ReadViewerSettings(Profile(), lcAsm).TabSize, 8);    // negative: the default
    EXPECT_EQ(ReadViewerSettings(Profile(), lcOther).TabSize, 3);

    TViewerSettings s = ReadViewerSettings(Profile(), lcCpp);
    // A key that is present but holds no number gives 0, not the default of 652280. The default is
    // for absent keys, as ComColor shows below.
    EXPECT_EQ(s.Colors.LineColor, 0u); // letters only: black
    // The minus sign is accepted and the value wraps to 32 bits without a sign, so -1 becomes the
    // largest number.
    EXPECT_EQ(s.Colors.LineBack, 0xFFFFFFFFu);
    EXPECT_EQ(s.Colors.TextColor, 123u);
    EXPECT_EQ(s.Colors.TextBack, 7u);
    EXPECT_EQ(s.Colors.FunctionColor, 255u);
    EXPECT_EQ(s.Colors.ComColor, 16776960u);
    // A LOGFONT face name has room for 32 characters including the closing zero, so the forty
    // stored ones are cut to 31.
    EXPECT_EQ(s.Font.FaceName, std::string(31, 'F'));
    EXPECT_EQ(s.Font.Height, 12); // not positive: 12
    EXPECT_EQ(s.Font.Weight, 700);
    EXPECT_EQ(s.Font.Italic, 1);
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is not a
// digit: "12 34" gives 12. Text without digits gives 0, and -2 wraps to 0xFFFFFFFE.
TEST(ViewerSettings, ColorText) {
    EXPECT_EQ(ParseColorText("652280"), 652280u);
    EXPECT_EQ(ParseColorText("  42"), 42u);
    EXPECT_EQ(ParseColorText("-2"), 0xFFFFFFFEu);
    EXPECT_EQ(ParseColorText("12 34"), 12u);
    EXPECT_EQ(ParseColorText(""), 0u);
    EXPECT_EQ(ParseColorText("-"), 0u);
    EXPECT_EQ(ParseColorText("red"), 0u);
}

TEST(FrameGeometry, CascadesFromTheStoredOrCentredPlace) {
    struct Case {
        const char* what;
        std::string settings;
        int index;
        TFrameGeometry expected;
    };
    const std::string pos = "[POS]\nAttr.X=100\nAttr.Y=50\nAttr.W=600\nAttr.H=400\n";
    // Without stored values the frame is 540 by 240 and centred: (1024 - 540) / 2 = 242 and (768 -
    // 240) / 2 = 264. Each further viewer moves 20 right and 20 down and loses 20 in height, so
    // the bottom edge stays put: 264 + 240 = 284 + 220 = 504. The tenth is shifted by 9 * 20 =
    // 180, which leaves a height of 60. The width does not change.
    const Case cases[] = {
        {"first, no POS", "", 0, {242, 264, 540, 240}},
        {"second, no POS", "", 1, {262, 284, 540, 220}},
        {"tenth, no POS", "", 9, {422, 444, 540, 60}},
        {"first, POS", pos, 0, {100, 50, 600, 400}},
        {"second, POS", pos, 1, {120, 70, 600, 380}},
        {"tenth, POS", pos, 9, {280, 230, 600, 220}},
        {"negative stored place", "[POS]\nAttr.X=-30\nAttr.Y=-10\n", 0, {-30, -10, 540, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file(c.settings);
        TFrameGeometry g = ViewerFrameGeometry(Profile(), 1024, 768, c.index);
        EXPECT_EQ(g.X, c.expected.X);
        EXPECT_EQ(g.Y, c.expected.Y);
        EXPECT_EQ(g.W, c.expected.W);
        EXPECT_EQ(g.H, c.expected.H);
    }
}

TEST(FrameGeometry, StoredPlaceIsWhereTheNextFirstViewerOpens) {
    SettingsFile file("[OTHER]\nKeep=1\n");
    // Writing the place must leave other sections alone, which the Keep key shows at the end.
    StoreViewerFrameGeometry(Profile(), {10, 20, 300, 200});
    TFrameGeometry g = ViewerFrameGeometry(Profile(), 1024, 768, 0);
    EXPECT_EQ(g.X, 10);
    EXPECT_EQ(g.Y, 20);
    EXPECT_EQ(g.W, 300);
    EXPECT_EQ(g.H, 200);
    Profile().SetSection("OTHER");
    EXPECT_EQ(Profile().ReadInt("Keep", 0), 1);
}

// Places stored by hand or by a broken write hold any int. Whatever they
// hold, every viewer of the cascade opens inside the int range, no larger
// than the screen and with a part of it on the screen; the file keeps them.
TEST(FrameGeometry, ExtremeStoredPlacesStayOnTheScreen) {
    constexpr int Screen[2] = {1024, 768};
    struct Case {
        const char* what;
        std::string pos;
        TFrameGeometry first; // viewer 0
    };
    // With 40 pixels to stay visible, the largest place is 1024 - 40 = 984 by 768 - 40 = 728, and
    // the smallest is 40 - 540 = -500 by 40 - 240 = -200. Sizes are held between 40 and the
    // screen. The centred place comes from the default size, so it stays at 242 and 264 even when
    // the stored size is extreme.
    const Case cases[] = {
        {"largest X and Y", "Attr.X=2147483647\nAttr.Y=2147483647\n", {984, 728, 540, 240}},
        {"smallest X and Y", "Attr.X=-2147483648\nAttr.Y=-2147483648\n", {-500, -200, 540, 240}},
        {"largest size", "Attr.W=2147483647\nAttr.H=2147483647\n", {242, 264, 1024, 768}},
        {"smallest size", "Attr.W=-2147483648\nAttr.H=-2147483648\n", {242, 264, 40, 40}},
        {"zero size", "Attr.W=0\nAttr.H=0\n", {242, 264, 40, 40}},
        {"all largest",
         "Attr.X=2147483647\nAttr.Y=2147483647\nAttr.W=2147483647\nAttr.H=2147483647\n",
         {984, 728, 1024, 768}},
        {"all smallest",
         "Attr.X=-2147483648\nAttr.Y=-2147483648\nAttr.W=-2147483648\nAttr.H=-2147483648\n",
         {0, 0, 40, 40}},
        {"just below overflow by the cascade",
         "Attr.X=2147483600\nAttr.H=-2147483600\n",
         {984, 264, 540, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "[POS]\n" + c.pos;
        SettingsFile file(text);
        // Index 0 is compared with exact numbers. The later ones need only keep within the limits,
        // which hold for each step of the cascade.
        for (int index = 0; index < 10; ++index) {
            SCOPED_TRACE(index);
            const TFrameGeometry g = ViewerFrameGeometry(Profile(), Screen[0], Screen[1], index);
            if (index == 0) {
                EXPECT_EQ(g.X, c.first.X);
                EXPECT_EQ(g.Y, c.first.Y);
                EXPECT_EQ(g.W, c.first.W);
                EXPECT_EQ(g.H, c.first.H);
            }
            EXPECT_GE(g.W, ViewerVisiblePart);
            EXPECT_LE(g.W, Screen[0]);
            EXPECT_GE(g.H, ViewerVisiblePart);
            EXPECT_LE(g.H, Screen[1]);
            // At least ViewerVisiblePart of the frame each way is on the screen.
            EXPECT_GE(int64_t{g.X} + g.W, ViewerVisiblePart);
            EXPECT_LE(g.X, Screen[0] - ViewerVisiblePart);
            EXPECT_GE(int64_t{g.Y} + g.H, ViewerVisiblePart);
            EXPECT_LE(g.Y, Screen[1] - ViewerVisiblePart);
        }
        // Reading places never rewrites them.
        std::ifstream in(Profile().FileName());
        // Compares the whole file with what was written, so even a rewrite with equal values in
        // another layout would fail.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

// Without a screen (none reported) the frame still gets a size and a place.
TEST(FrameGeometry, NoScreenGivesTheSmallestFrameAtTheOrigin) {
    SettingsFile file("[POS]\nAttr.X=-2147483648\nAttr.W=2147483647\n");
    // The limits contradict each other on a screen of size 0: the frame may not be smaller than
    // 40, nor larger than 0. The lower limit wins for the size. It wins for the place too: 40 - 40
    // = 0 is taken over 0 - 40 = -40, even for the tenth viewer.
    const TFrameGeometry g = ViewerFrameGeometry(Profile(), 0, 0, 9);
    EXPECT_EQ(g.X, 0);
    EXPECT_EQ(g.Y, 0);
    EXPECT_EQ(g.W, ViewerVisiblePart);
    EXPECT_EQ(g.H, ViewerVisiblePart);
}
