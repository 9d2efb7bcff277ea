/*
 * Checks how the kit's debug logger cuts messages into lines and when those lines reach the log.
 * LogLines is called directly for the cutting rules, since it returns the finished lines without
 * writing them. The LogDebug, LogWarning and LogError calls are watched through a LogCapture,
 * first with the kit switch off and then after DebugLogOn. The last tests replace the reader
 * behind the switch and toggle the separate engine logger.
 */
#include "kit/core/ZBDebugger.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/ZBOtherConfigs.h"
#include "platform/core/Log.h"

using platform::LogCapture;

namespace kit {
namespace {

using ZBDebuggerTest = kittest::KitTest;

// The count is of copies, not bytes: Repeat("€", 1001) is 1001 characters but 3003 bytes.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(ZBDebuggerTest, LongMessagesAreCutIntoNumberedPiecesOfAThousandCharacters) {
    struct Case { std::string message; std::vector<std::string> lines; };
    const std::string k = Repeat("a", 1000);
    // A message that fits in one piece has a plain tag, and numbering from 1 starts at 1001
    // characters. An exact multiple adds no empty last piece: 2000 characters give #1 and #2, with
    // no #3. The empty message still gives one line.
    const Case cases[] = {
        {"", {"[T] "}},
        {k, {"[T] " + k}},
        {k + "b", {"[T#1] " + k, "[T#2] b"}},
        {k + k, {"[T#1] " + k, "[T#2] " + k}},
        {k + k + "c", {"[T#1] " + k, "[T#2] " + k, "[T#3] c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ZBDebugger::LogLines(c.message, "T"), c.lines) << c.message.size();
}

TEST_F(ZBDebuggerTest, PiecesNeverEndInsideACharacter) {
    // 999 ASCII then two-, three- and four-byte characters across the cut.
    const std::string head = Repeat("a", 999);
    // 999 letters plus two copies of ch make 1001 characters, so the cut falls right after the
    // first copy. For "€" the first piece is therefore 1002 bytes long, which a cut by bytes would
    // not give.
    for (const std::string ch : {"é", "€", "😀"}) {
        const auto lines = ZBDebugger::LogLines(head + ch + ch, "T");
        ASSERT_EQ(lines.size(), 2u) << ch;
        EXPECT_EQ(lines[0], "[T#1] " + head + ch);
        EXPECT_EQ(lines[1], "[T#2] " + ch);
    }
    // 1001 characters of three bytes each: 1000 and 1.
    const auto wide = ZBDebugger::LogLines(Repeat("€", 1001), "T");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1], "[T#2] €");
    // Stray bytes count one character each and are never merged with the next.
    const std::string broken = Repeat("a", 999) + "\xE2\x82" + "z";
    const auto odd = ZBDebugger::LogLines(broken, "T");
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0], "[T#1] " + Repeat("a", 999) + "\xE2");
    EXPECT_EQ(odd[1], std::string("[T#2] \x82z"));
}

TEST_F(ZBDebuggerTest, SilentUnlessTheSwitchIsOn) {
    {
        LogCapture log;
        ZBDebugger::LogDebug("quiet-debug");
        ZBDebugger::LogWarning("quiet-warning");
        ZBDebugger::LogError("quiet-error");
        EXPECT_FALSE(log.Contains("quiet"));
    }
    DebugLogOn();
    EXPECT_TRUE(ZBOtherConfigs::IsDebugLog());
    LogCapture log;
    ZBDebugger::LogDebug("loud-debug");
    ZBDebugger::LogWarning("loud-warning");
    ZBDebugger::LogError("loud-error");
    // 1500 characters split into 1000 and 500, so the second piece checked below holds the
    // remaining 500.
    ZBDebugger::LogDebug(Repeat("x", 1500));
    EXPECT_TRUE(log.Contains("[ZBSDK] loud-debug"));
    EXPECT_TRUE(log.Contains("loud-warning"));
    EXPECT_TRUE(log.Contains("loud-error"));
    EXPECT_TRUE(log.Contains("[ZBSDK#2] " + Repeat("x", 500)));
}

TEST_F(ZBDebuggerTest, TheSwitchReadsItsKeyWithItsDefaultAndSurvivesAReaderThatLogs) {
    std::vector<std::pair<std::string, std::string>> asked;
    ZBOtherConfigs::SetRemoteConfigReader([&](const std::string& key, const std::string& def) {
        asked.emplace_back(key, def);
        // Logging asks the switch, and the switch asks this reader, so the line could loop back
        // here. The single entry expected in asked shows that the nested call did not reach the
        // reader again.
        ZBDebugger::LogDebug("reader asked");  // must not recurse
        return std::string("ON");             // the on-value is matched exactly
    });
    EXPECT_FALSE(ZBOtherConfigs::IsDebugLog());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, ZBOtherConfigs::DebugLogKey);
    EXPECT_EQ(asked[0].second, ZBOtherConfigs::DebugLogDefault);
    // With no reader set, a lookup answers the default passed in.
    ZBOtherConfigs::SetRemoteConfigReader(nullptr);
    EXPECT_FALSE(ZBOtherConfigs::IsDebugLog());
    EXPECT_EQ(ZBOtherConfigs::GetRemoteConfigStr("k", "def"), "def");
}

TEST_F(ZBDebuggerTest, EngineLoggerSwitchActsWhateverTheKitSwitch) {
    // The kit switch is not turned on in this test, so both results come from the engine logger's
    // own setting.
    ZBDebugger::SetEngineLogger(false);
    {
        LogCapture log;
        platform::Log::Info("dropped line");
        EXPECT_FALSE(log.Contains("dropped line"));
    }
    ZBDebugger::SetEngineLogger(true);
    LogCapture log;
    platform::Log::Info("kept line");
    EXPECT_TRUE(log.Contains("kept line"));
}

}  // namespace
}  // namespace kit
