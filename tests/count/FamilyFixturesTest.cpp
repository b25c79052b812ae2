/*
 * Counts each fixture with the language its file name maps to and compares the result with the
 * numbers that the fixture's own first line states. The stream opened here serves only to read
 * that line; CountFile gets the path instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "count/LineCount.h"
#include "lang/LanguageDetect.h"

namespace {

// One fixture per syntax family: its language comes from its name, and its
// first line says what it holds ("expect executable=N comment=M").
TEST(FamilyFixtures, CountAsTheirFirstLinesSay) {
    const std::filesystem::path dir = std::filesystem::path(KVO_COUNT_DATA) / "families";
    const std::regex expect("expect executable=([0-9]+) comment=([0-9]+)");
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::string first;
        std::getline(in, first);
        std::smatch m;
        // The assertion leaves the test here because without a match the groups m[1] and m[2]
        // would be empty and std::stoll would throw.
        ASSERT_TRUE(std::regex_search(first, m, expect)) << name << " states no counts";
        const TLanguage* language = LanguageOfFileName(name);
        ASSERT_NE(language, nullptr) << name;
        const TFileCount counted = CountFile(entry.path().string(), language->Code, {});
        EXPECT_EQ(counted.Error, std::nullopt) << name;
        EXPECT_EQ(counted.Counts, (TLineCounts{std::stoll(m[1]), std::stoll(m[2]), 0}))
            << name << " (" << language->Name << ")";
        ++fixtures;
    }
    // With an empty directory the loop checks nothing, so this keeps the test from passing without
    // a fixture.
    EXPECT_GT(fixtures, 0);
}

} // namespace
