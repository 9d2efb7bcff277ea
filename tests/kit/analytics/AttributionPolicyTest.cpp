/*
 * Checks the attribution decisions as plain functions of their inputs: when Adjust starts, which
 * networks count as organic, how consent is drawn, and which token belongs to an event or user
 * group. Two stateful helpers follow. AttributionNames overwrites its campaign names from a
 * Facebook referrer, and AttributionPolling must be started with a network before its polls mean
 * anything, then ends on a changed network or on its 58th poll.
 */
#include "kit/analytics/AttributionPolicy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kit {

TEST(AttributionPolicy, StartModesOnATableOfCounts) {
    using D = AdjustStartDecision;
    struct Row { const char* mode; AdjustStartCounts counts; int threshold; D want; };
    // Modes 1 to 4 each compare just one count, in field order, with the threshold, and reaching
    // it is enough: mode 1 with threshold 3 waits at 2 and starts at 3. Large values in the other
    // counts don't help, as {5, 0, 0, 0} under mode 2 shows. An unknown mode text behaves like 6.
    const Row rows[] = {
        {"0", {}, 1, D::StartNow},
        {"1", {2, 0, 0, 0}, 3, D::Wait},       {"1", {3, 0, 0, 0}, 3, D::StartNow},
        {"2", {5, 0, 0, 0}, 1, D::Wait},       {"2", {0, 1, 0, 0}, 1, D::StartNow},
        {"3", {0, 0, 0, 4}, 1, D::Wait},       {"3", {0, 0, 1, 0}, 1, D::StartNow},
        {"4", {0, 0, 0, 1}, 1, D::StartNow},   {"4", {1, 1, 0, 0}, 1, D::Wait},
        {"5", {}, 1, D::StartGameTimer},
        {"6", {9, 9, 9, 9}, 1, D::Never},      {"banana", {9, 9, 9, 9}, 1, D::Never},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AttributionPolicy::Decide(AttributionPolicy::ParseMode(r.mode), r.counts, r.threshold), r.want)
            << "mode " << r.mode;
}

TEST(AttributionPolicy, OrganicNetworks) {
    EXPECT_TRUE(AttributionPolicy::IsOrganic(""));
    EXPECT_TRUE(AttributionPolicy::IsOrganic("Organic"));
    EXPECT_TRUE(AttributionPolicy::IsOrganic("Untrusted Devices"));
    // The match is case-sensitive, so a lowercase spelling counts as a paid network.
    EXPECT_FALSE(AttributionPolicy::IsOrganic("organic"));
    EXPECT_FALSE(AttributionPolicy::IsOrganic("Facebook Installs"));
}

TEST(AttributionPolicy, ConsentDraws) {
    // The percentage itself is included: a draw of 30 passes at 30, and 31 does not.
    EXPECT_TRUE(AttributionPolicy::ConsentOn("30", 30));
    EXPECT_FALSE(AttributionPolicy::ConsentOn("30", 31));
    EXPECT_TRUE(AttributionPolicy::ConsentOn("", 99));  // the default percentage
    // Not cut down to 12, which would refuse a draw of 99; text that is no whole number acts like
    // the default.
    EXPECT_TRUE(AttributionPolicy::ConsentOn("12.5", 99));
    EXPECT_FALSE(AttributionPolicy::ConsentOn("0", 1));
}

TEST(AttributionPolicy, OnlineEventTokens) {
    const std::string table = R"({"Level_Enter":"le","Banner_Show":"bs","X_RV":"3"})";
    EXPECT_EQ(AttributionPolicy::TokenFor(table, ZBAdjustEvent::Banner_Show), "bs");
    EXPECT_EQ(AttributionPolicy::TokenFor(table, ZBAdjustEvent::X_RV), "3");
    // An empty token means the table was readable, or empty, but has nothing for this event. A
    // result without a value, tested further down, means broken JSON, a non-object or a token that
    // isn't a string.
    EXPECT_EQ(AttributionPolicy::TokenFor(table, ZBAdjustEvent::Level_End), "");
    EXPECT_EQ(AttributionPolicy::TokenFor(table, ZBAdjustEvent::None), "");
    EXPECT_EQ(AttributionPolicy::TokenFor("", ZBAdjustEvent::Level_Enter), "");
    EXPECT_FALSE(AttributionPolicy::TokenFor("nope", ZBAdjustEvent::Level_Enter));
    EXPECT_FALSE(AttributionPolicy::TokenFor(R"({"Level_Enter":5})", ZBAdjustEvent::Level_Enter));
    EXPECT_FALSE(AttributionPolicy::TokenFor("[]", ZBAdjustEvent::Level_Enter));
}

TEST(AttributionPolicy, UserGroupTokens) {
    EXPECT_EQ(AttributionPolicy::UserGroupToken("A", R"({"group_A":"tokA"})"), "tokA");
    EXPECT_EQ(AttributionPolicy::UserGroupToken("B", R"({"group_A":"tokA"})"), "");
    // No group gives no token, even when the table has a key equal to the bare prefix.
    EXPECT_EQ(AttributionPolicy::UserGroupToken("", R"({"group_":"x"})"), "");
    EXPECT_EQ(AttributionPolicy::UserGroupToken("A", "broken"), "");
    EXPECT_EQ(AttributionPolicy::UserGroupToken("A", R"({"group_A":1})"), "");
}

TEST(AttributionNames, FacebookReferrerReplacesAndCleans) {
    AttributionNames n{"camp", "grp", "cre"};
    // The empty campaign_group_name makes the campaign fall back to the id, whose quotes are
    // dropped and whose plus becomes a space. The creative likewise comes from adgroup_id, as no
    // name is given.
    nlohmann::json referrer = {{"campaign_group_name", ""}, {"campaign_group_id", "\"123+4\""},
                               {"campaign_name", "Summer+Sale"}, {"adgroup_id", "77"}};
    // The referrer is a JSON text stored inside JSON, hence the two dumps.
    nlohmann::json data = {{"fb_install_referrer", referrer.dump()}};
    ASSERT_TRUE(n.ApplyFacebookReferrer(data.dump()));
    EXPECT_EQ(n.campaign, "123 4");
    EXPECT_EQ(n.adgroup, "Summer Sale");
    EXPECT_EQ(n.creative, "77");

    AttributionNames kept{"camp", "grp", "cre"};
    for (const char* bad : {"", "{}", R"({"fb_install_referrer":"not json"})", R"({"fb_install_referrer":5})", "[]"})
        EXPECT_FALSE(kept.ApplyFacebookReferrer(bad)) << bad;
    // A rejected referrer leaves the earlier names in place.
    EXPECT_EQ(kept.campaign, "camp");
}

TEST(AttributionPolling, OrganicStaysOrganicFor58PollsThenOneLastReport) {
    AttributionPolling p;
    p.Start("Organic");
    int continued = 0;
    AttributionPolling::Outcome last{};
    while (p.polling()) {
        last = p.Poll("Organic");
        continued += last == AttributionPolling::Outcome::Continue;
    }
    // Polls 1 to 57 continue; the 58th returns LastPoll and ends the loop through polling().
    EXPECT_EQ(continued, 57);
    EXPECT_EQ(last, AttributionPolling::Outcome::LastPoll);
    EXPECT_EQ(p.count(), 58);
}

TEST(AttributionPolling, AChangeEndsPollingAndThe58thReportsOnce) {
    AttributionPolling early;
    early.Start("Organic");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(early.Poll("Organic"), AttributionPolling::Outcome::Continue);
    EXPECT_EQ(early.Poll("Facebook Installs"), AttributionPolling::Outcome::Changed);
    EXPECT_FALSE(early.polling());

    AttributionPolling atLast;
    atLast.Start("Organic");
    for (int i = 0; i < 57; ++i) atLast.Poll("Organic");
    // On the final poll a change takes precedence over LastPoll, so the new network is still
    // reported.
    EXPECT_EQ(atLast.Poll("Google Ads"), AttributionPolling::Outcome::Changed);
    EXPECT_FALSE(atLast.polling());
    EXPECT_EQ(atLast.Poll("Google Ads"), AttributionPolling::Outcome::Continue);  // over: nothing more
}

}  // namespace kit
