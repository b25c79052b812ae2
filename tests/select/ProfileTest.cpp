/*
 * Checks the settings layer above the INI functions: how the settings path follows from the
 * program's path, what each key yields without a file, and how TProfile reads and writes. A
 * TProfile works on the file and section last set, so SetFileName and SetSection come before the
 * reads and writes here. Only the last test goes through the shared Profile(), whose state
 * outlives it.
 */
#include "settings/Profile.h"

#include <filesystem>
#include <tuple>

#include "settings/SettingsKeys.h"
#include "tests/common/TempDir.h"
#include "tests/select/FileBytes.h"

namespace {

// Only the last extension of the file name counts. A dot in a directory name is ignored, and a
// leading dot belongs to the name, so ".kvo" becomes ".kvo.ini".
TEST(SettingsPath, ReplacesOrAppendsTheExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"/a/b/kvo", "/a/b/kvo.ini"},
        {"/a/b/kvo.bin", "/a/b/kvo.ini"},
        {"/a/b/kvo.tar.gz", "/a/b/kvo.tar.ini"},
        {"/a.d/kvo", "/a.d/kvo.ini"},
        {"/a/.kvo", "/a/.kvo.ini"},
        {"kvo.exe", "kvo.ini"},
    };
    for (const auto& [program, settings] : cases)
        EXPECT_EQ(SettingsPathFor(program), settings) << program;

    // The result has 297 characters, more than a 256-byte buffer holds. The path is handled as
    // text; no such directory needs to exist.
    std::string longDir = "/" + std::string(290, 'd');
    EXPECT_EQ(SettingsPathFor(longDir + "/kvo.x"), longDir + "/kvo.ini");
}

TEST(SettingsPath, LiesBesideTheRunningProgram) {
    std::filesystem::path path = ProgramSettingsPath();
    EXPECT_TRUE(path.is_absolute());
    // Follows the name of the test executable, so renaming that target means changing this line.
    // The CMakeFiles check below ties the path to the build directory.
    EXPECT_EQ(path.filename(), "test_select.ini");
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path() / "CMakeFiles"));
}

TEST(ProfileDefaults, EveryKeyReadsItsDefaultWithoutAFile) {
    using namespace Settings;
    // The defaults the settings table promises, written out once more here.
    const std::tuple<const char*, TTextKey, const char*> texts[] = {
        {SectionTab, TabAsm, "8"},
        {SectionTab, TabBas, "8"},
        {SectionTab, TabCpp, "4"},
        {SectionTab, TabPas, "4"},
        {SectionTab, TabOth, "8"},
        {SectionAsm, AsmLang1, "68x00"},
        {SectionAsm, AsmLang2, "80x86"},
        {SectionAsm, AsmLang3, "H8"},
        {SectionAppFont, FaceName, "Terminal"},
        {SectionFont, FaceName, "Terminal"},
        {SectionColor, LineColor, "652280"},
        {SectionColor, LineBack, "0"},
        {SectionColor, TextColor, "16777215"},
        {SectionColor, TextBack, "0"},
        {SectionColor, SelectBack, "8421504"},
        {SectionColor, ComColor, "16776960"},
        {SectionColor, CtrlColor, "65535"},
        {SectionColor, Function, "65535"},
    };
    // Height, Weight and Italic are single keys read under two sections, so both fonts share one
    // default.
    const std::tuple<const char*, TIntKey, int> numbers[] = {
        {SectionOption, Struct, 0},    {SectionOption, Cpp, 0},     {SectionOption, Label, 0},
        {SectionOption, Define, 0},    {SectionAsm, AsmLang, 0},    {SectionAppFont, Height, 12},
        {SectionAppFont, Weight, 400}, {SectionAppFont, Italic, 0}, {SectionFont, Height, 12},
        {SectionFont, Weight, 400},    {SectionFont, Italic, 0},
    };
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    for (const auto& [section, key, expected] : texts) {
        profile.SetSection(section);
        EXPECT_EQ(profile.ReadString(key.Key, key.Default), expected) << key.Key;
    }
    for (const auto& [section, key, expected] : numbers) {
        profile.SetSection(section);
        EXPECT_EQ(profile.ReadInt(key.Key, key.Default), expected) << key.Key;
    }
    // Reading defaults must not create the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "kvo.ini"));
}

TEST(ProfileReadInt, ReadsTheLeadingNumberWithItsSign) {
    const std::pair<const char*, int> cases[] = {
        {"-1", -1}, {"12abc", 12}, {"abc", 0}, {"  7", 7}, {"-32768", -32768}};
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    profile.SetSection("POS");
    for (auto [text, expected] : cases) {
        // Each pass overwrites the same key, so the file holds one Attr.X line throughout.
        profile.WriteString("Attr.X", text);
        EXPECT_EQ(profile.ReadInt("Attr.X", 55), expected) << text;
    }
    // Attr.Y was never written and gives the default, unlike "abc" above, which is present and
    // gives 0.
    EXPECT_EQ(profile.ReadInt("Attr.Y", 55), 55);
}

TEST(ProfileWrite, IntegersAndStringsRoundTrip) {
    TTempDir dir;
    TProfile profile;
    profile.SetFileName((dir / "kvo.ini").c_str());
    profile.SetSection("POS");
    profile.WriteInt("Attr.X", -1);
    profile.SetSection("APPFONT");
    profile.WriteString("FaceName", "IPAゴシック");
    // Sections stand in the order in which they were first written.
    EXPECT_EQ(ReadBytes(dir / "kvo.ini"), "[POS]\nAttr.X=-1\n[APPFONT]\nFaceName=IPAゴシック\n");
    EXPECT_EQ(profile.ReadString("Missing", nullptr), "");
    profile.SetSection("POS");
    EXPECT_EQ(profile.ReadInt("Attr.X", 0), -1);
    // A null value deletes the key, so the next read gives its default 9 and no longer -1.
    profile.WriteString("Attr.X", nullptr);
    EXPECT_EQ(profile.ReadInt("Attr.X", 9), 9);
    profile.DeleteSection("APPFONT");
    // The header of POS stays although its last key is gone; only DeleteSection removes a header.
    EXPECT_EQ(ReadBytes(dir / "kvo.ini"), "[POS]\n");
}

// WriteInt has to format the number and pass it to the virtual WriteString, so that an override
// sees integer writes too. No file name is set, and the override only records the text.
TEST(ProfileWrite, IntegerWritesGoThroughWriteString) {
    struct TRecording : TProfile {
        std::string Seen;
        void WriteString(const char* key, const char* value) override {
            Seen = std::string(key) + "=" + value;
        }
    } profile;
    profile.WriteInt("Height", -12);
    EXPECT_EQ(profile.Seen, "Height=-12");
}

// The second user never sets a section, yet reads 3 from COLOR and not 4 from POS, because the
// first user's choice is still in force. Code using Profile() must therefore set its own section
// before it reads or writes.
TEST(ProfileSection, IsSharedByEveryUser) {
    TTempDir dir;
    WriteBytes(dir / "kvo.ini", "[COLOR]\nLineBack=3\n[POS]\nLineBack=4\n");
    Profile().SetFileName((dir / "kvo.ini").c_str());
    auto firstUser = [] { Profile().SetSection("COLOR"); };
    auto secondUser = [] { return Profile().ReadInt("LineBack", 0); };
    firstUser();
    EXPECT_EQ(secondUser(), 3);
    EXPECT_EQ(&Profile(), &Profile());
    EXPECT_EQ(Profile().Section(), "COLOR");
    // The shared object lives on after the test and must not keep pointing into the temporary
    // directory.
    Profile().SetFileName("");
}

} // namespace
