#include <gtest/gtest.h>

#include "count/LanguageCode.h"
#include "select/Profile.h"
#include "viewer/FrameGeometry.h"
#include "viewer/ViewerSettings.h"

#include "tests/common/TempDir.h"

namespace {

// Points the settings store at a file of its own holding text.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text) {
        Profile().SetFileName(dir.Write("kvo.ini", text).c_str());
    }

private:
    TTempDir dir;
};

} // namespace

TEST(ViewerSettings, DefaultsWithoutASettingsFile) {
    TTempDir dir;
    Profile().SetFileName((dir / "absent.ini").c_str());
    const struct {
        int16_t language;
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
    EXPECT_EQ(s.Colors.LineColor, 0u); // letters only: black
    EXPECT_EQ(s.Colors.LineBack, 0xFFFFFFFFu);
    EXPECT_EQ(s.Colors.TextColor, 123u);
    EXPECT_EQ(s.Colors.TextBack, 7u);
    EXPECT_EQ(s.Colors.FunctionColor, 255u);
    EXPECT_EQ(s.Colors.ComColor, 16776960u);
    EXPECT_EQ(s.Font.FaceName, std::string(31, 'F'));
    EXPECT_EQ(s.Font.Height, 12); // not positive: 12
    EXPECT_EQ(s.Font.Weight, 700);
    EXPECT_EQ(s.Font.Italic, 1);
}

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
    StoreViewerFrameGeometry(Profile(), {10, 20, 300, 200});
    TFrameGeometry g = ViewerFrameGeometry(Profile(), 1024, 768, 0);
    EXPECT_EQ(g.X, 10);
    EXPECT_EQ(g.Y, 20);
    EXPECT_EQ(g.W, 300);
    EXPECT_EQ(g.H, 200);
    Profile().SetSection("OTHER");
    EXPECT_EQ(Profile().ReadInt("Keep", 0), 1);
}
