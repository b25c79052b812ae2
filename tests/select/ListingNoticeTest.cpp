/*
 * Checks the Japanese notice for listings that exceed 640 files or 128 directories, with one line
 * for each limit exceeded.
 */
#include "select/ListingNotice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListingNotice, TellsOnlyWhatWasLeftOut) {
    struct Case {
        int files;
        int dirs;
        std::string notice;
    };
    // Exactly 640 and 128 give no notice; 641 and 129 are the first counts that do.
    const Case cases[] = {
        {640, 128, ""},
        {0, 1, ""},
        {700, 128, "ファイルが700個あります。名前順で先頭の640ファイルだけを表示します。"},
        {641, 129,
         "ファイルが641個あります。名前順で先頭の640ファイルだけを表示します。\n"
         "ディレクトリが129個あります。名前順で先頭の128ディレクトリだけを表示します。"},
        {3, 200, "ディレクトリが200個あります。名前順で先頭の128ディレクトリだけを表示します。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingNotice(c.files, c.dirs), c.notice) << c.files << " " << c.dirs;
}

} // namespace
