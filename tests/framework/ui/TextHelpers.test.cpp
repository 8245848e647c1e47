/*
 * Tests helpers that pull a parameter out of a link, build a store address and derive a game name
 * from a bundle identifier. The query tests capture the log too, since a value that is found but
 * empty and a variable that is missing both give empty text and differ in whether an error is
 * logged.
 */
#include "engine/base/Log.h"
#include "framework/ui/GameName.h"
#include "framework/ui/StoreURL.h"
#include "framework/ui/URLUtils.h"

#include <gtest/gtest.h>
#include <string>

using namespace Loomkit::Utils;

namespace {

TEST(URLUtils, GetQueryValueReadsOneParameter) {
    struct Case {
        const char* data;
        const char* variable;
        const char* expected;
    };
    // The rows cover trimming of spaces and tabs, a question mark ending a value, whole-name
    // matching (id is not found inside userid) and the first of two duplicates winning.
    const Case cases[] = {
        {"loom://open?utm_source=mail&utm_medium=link", "utm_source", "mail"},
        {"loom://open?utm_source=mail&utm_medium=link", "utm_medium", "link"},
        {"utm_source= padded \t&x=1", "utm_source", "padded"},
        {"a=1?b=2", "a", "1"},
        {"loom://open?userid=5&id=7", "id", "7"},
        {"loom://open?id=&next=1", "id", ""},
        {"x=1&x=2", "x", "1"},
    };
    for (const Case& c : cases) {
        Loom::Log::Capture capture;
        EXPECT_EQ(Parse::URLUtils::GetQueryValue(c.data, c.variable), c.expected) << c.data << " " << c.variable;
        EXPECT_TRUE(capture.Lines().empty()) << c.data;
    }
}

TEST(URLUtils, AMissingVariableLogsTheErrorAndGivesEmptyText) {
    for (const char* data : {"loom://open?utm_medium=link", "loom://open?userid=5", "", "id"}) {
        Loom::Log::Capture capture;
        EXPECT_EQ(Parse::URLUtils::GetQueryValue(data, "id"), "") << data;
        ASSERT_EQ(capture.Lines().size(), 1u) << data;
        // rfind with start position 0 can match only at the front, so this is a prefix test.
        EXPECT_EQ(capture.Lines()[0].text.rfind("[Utils.Parse] An error has occured: ", 0), 0u)
            << capture.Lines()[0].text;
    }
}

TEST(StoreHelpers, StorePageAndGameNameFromTheIdentifier) {
    EXPECT_EQ(Store::StoreURL::GetStoreURL("com.loom.game"), "market://details?id=com.loom.game");
    EXPECT_EQ(GameName::FromBundleID(), "game");
    EXPECT_EQ(GameName::FromBundleID("com.studio.FlowLines"), "FlowLines");
    EXPECT_EQ(GameName::FromBundleID("single"), "single");
    // A trailing dot leaves no last part to use as the name.
    EXPECT_EQ(GameName::FromBundleID("com.studio."), "Unknown");
    EXPECT_EQ(GameName::FromBundleID(""), "Unknown");
}

} // namespace
