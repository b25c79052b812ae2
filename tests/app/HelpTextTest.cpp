#include <gtest/gtest.h>

#include <string>

#include "resources/HelpText.h"
#include "select/ListingNotice.h"
#include "viewer/NavigationTexts.h"
#include "viewer/ViewerTexts.h"

namespace {

// A count in a message as the help writes it: "N".
std::string WithN(std::string text, const std::string& count) {
    return text.replace(text.find(count), count.size(), "N");
}

// The help's list of messages holds each message as the program words it.
TEST(HelpText, ListsTheMessagesAsTheProgramShowsThem) {
    const std::string help(HelpMarkdownText());
    const std::string messages[] = {
        WithN(ListingNotice(700, 0), "700"),
        WithN(ListingNotice(0, 200), "200"),
        MaxLinesText(10000),
        SearchTextMissingText,
    };
    for (const std::string& message : messages)
        EXPECT_NE(help.find("「" + message + "」"), std::string::npos) << message;
}

} // namespace
