/*
 * Checks the single JSON line that RunSummary builds from named parts. The parts outlive a test,
 * so each one clears them before it starts and after it ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RunSummary.h"

using game::RunSummary;

namespace {

TEST(RunSummary, PartsFormOneLineInTheOrderFirstSet) {
    RunSummary::Clear();
    RunSummary::Set("frames", 30);
    RunSummary::Set("scene", "Demo");
    RunSummary::Set("levels", nlohmann::json{{"started", 2}});
    RunSummary::Set("frames", 31);  // replaced in place
    EXPECT_EQ(RunSummary::Line(), R"({"frames":31,"scene":"Demo","levels":{"started":2}})");
    RunSummary::Clear();
    EXPECT_EQ(RunSummary::Line(), "{}");
}

TEST(RunSummary, InvalidUtf8NeverBreaksTheLine) {
    RunSummary::Clear();
    // 0xff never occurs in valid UTF-8, and nlohmann's dump throws on it by default; a parsable
    // line must still come out.
    RunSummary::Set("scene", std::string("bad\xff"));
    std::string line = RunSummary::Line();
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    RunSummary::Clear();
}

}  // namespace
