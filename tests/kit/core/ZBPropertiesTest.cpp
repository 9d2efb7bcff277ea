#include "kit/core/ZBProperties.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace kit {
namespace {

using Pairs = ZBProperties::Pairs;

TEST(ZBProperties, LinesAsTheKitReadsThem) {
    struct Case { std::string text; Pairs pairs; std::vector<ZBProperties::DroppedLine> dropped; };
    const Case cases[] = {
        // The four lines of the reader's contract.
        {"a = 1\nb=\nc\nd=1=2", {{"a", "1"}, {"b", ""}, {"c", ""}}, {{4, "d"}}},
        {"", {}, {}},
        {"\n  \n\t\r\n", {}, {}},
        {"k=v\r\nx = y z \r\n", {{"k", "v"}, {"x", "y z"}}, {}},
        // A later line replaces the value; the key keeps its first place.
        {"a=1\nb=2\na=3\n", {{"a", "3"}, {"b", "2"}}, {}},
        {"url=https://example.com/p?x\n==\n=v\n", {{"url", "https://example.com/p?x"}, {"", "v"}}, {{2, ""}}},
        {"# not a comment\nAdmob_RV_ID=rv", {{"# not a comment", ""}, {"Admob_RV_ID", "rv"}}, {}},
        {"名前=値\n", {{"名前", "値"}}, {}},
    };
    for (const auto& c : cases) {
        std::vector<ZBProperties::DroppedLine> dropped;
        EXPECT_EQ(ZBProperties::Load(c.text, &dropped), c.pairs) << c.text;
        EXPECT_EQ(dropped, c.dropped) << c.text;
    }
}

TEST(ZBProperties, ADroppedLineIsLoggedByItsKey) {
    platform::LogCapture log;
    ZBProperties::Load("ok=1\nsecret_key = a=b\n");
    EXPECT_TRUE(log.Contains("line 2 (key 'secret_key')"));
    EXPECT_FALSE(log.Contains("a=b"));  // the value is not written out
}

}  // namespace
}  // namespace kit
