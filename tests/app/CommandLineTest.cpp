/*
 * Checks the command line parser from the outside: the defaults, every value form, the refusals
 * and the usage text. Parse is given plain argument lists and reports through `ok`, `error` and
 * `options`. Some values are checked against the disk, so the tests use paths that exist where a
 * flag must be accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"

using game::CommandLine;

namespace {

TEST(CommandLine, DefaultsWithoutFlags) {
    auto r = CommandLine::Parse({});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    // Zero stands for "not given": an explicit "--frames 0" is refused, as the table of bad values
    // below shows.
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.dataDir, "data");
    EXPECT_EQ(r.options.saveDir, "");
    EXPECT_FALSE(r.options.help);
}

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    std::string folder = std::filesystem::temp_directory_path().string();
    for (bool inlineForm : {false, true}) {
        SCOPED_TRACE(inlineForm ? "--flag=value" : "--flag value");
        // Flags without a value look the same in both forms, so they are added once, outside the
        // inner loop.
        std::vector<std::string> args = {"--headless", "--help", "--from-launch"};
        // The replay has to be a real file, because a path that is not one is refused; the
        // temporary folder plays the same part for --data.
        const std::string replay = std::string(TL_SOURCE_DIR) + "/data/replays/level01-finish.json";
        // The first pair fixes the element type as two C strings. The c_str() pointers stay valid
        // because `folder` and `replay` outlive the loop.
        for (auto [flag, value] : {std::pair{"--frames", "30"}, {"--data", folder.c_str()}, {"--save-dir", "saves/new"},
                                   {"--play-mode", "2"}, {"--server", "http://127.0.0.1:8080/"},
                                   {"--replay", replay.c_str()}, {"--level", "3"}}) {
            if (inlineForm) {
                // Builds a single argument such as "--frames=30"; the other branch passes
                // "--frames" and "30" separately.
                args.push_back(std::string(flag) + "=" + value);
            } else {
                args.push_back(flag);
                args.push_back(value);
            }
        }
        auto r = CommandLine::Parse(args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.options.headless);
        EXPECT_TRUE(r.options.help);
        EXPECT_TRUE(r.options.fromLaunch);
        EXPECT_EQ(r.options.frames, 30);
        EXPECT_EQ(r.options.dataDir, folder);
        EXPECT_EQ(r.options.saveDir, "saves/new");
        EXPECT_EQ(r.options.playMode, 2);
        EXPECT_EQ(r.options.server, "http://127.0.0.1:8080/");
        EXPECT_EQ(r.options.replay, replay);
        EXPECT_EQ(r.options.level, 3);
    }
}

TEST(CommandLine, BadFlagsAndValuesAreRefusedWithAClearMessage) {
    // An existing plain file, needed for the case where --save-dir names something that is not a
    // folder.
    const std::string file = std::string(TL_SOURCE_DIR) + "/CMakeLists.txt";
    // Each entry pairs the arguments with a fragment of the expected message, not its full text.
    // The number cases cover different failures: "12abc" starts well but has a tail, the long row
    // of nines is too large for an integer, and "0" is a number below the minimum. "--data=" has
    // an equals sign but an empty value, which counts as no folder.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fly"}, "unknown flag '--fly'"},
        {{"-x"}, "unknown flag '-x'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-5"}, "not '-5'"},
        {{"--frames", "12abc"}, "not '12abc'"},
        {{"--frames", "99999999999999999999999"}, "whole number"},
        {{"--data", "/no/such/folder"}, "'/no/such/folder' is not a folder"},
        {{"--data="}, "--data needs a folder"},
        {{"--save-dir", file}, "exists and is not a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--play-mode", "4"}, "0, 1, 2 or 3"},
        {{"--play-mode", "-1"}, "not '-1'"},
        {{"--server", "ftp://host/"}, "http:// or https://"},
        {{"--server", "file:///etc"}, "http:// or https://"},
        {{"--replay", "/no/such/replay.json"}, "is not a file"},
        {{"--level", "0"}, "at least 1"},
    };
    for (auto& [args, expected] : cases) {
        // The trace shows only the first argument, which several cases share; the error text
        // printed on a mismatch tells them apart.
        SCOPED_TRACE(args.front());
        auto r = CommandLine::Parse(args);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(expected), std::string::npos) << r.error;
    }
}

TEST(CommandLine, UsageListsEveryFlagOfTheTable) {
    std::string usage = CommandLine::Usage("trick-levels");
    // Walks the flag table itself, so a flag added there is checked without touching this test.
    for (const auto& f : CommandLine::Flags()) {
        EXPECT_NE(usage.find(f.name), std::string::npos) << f.name;
        EXPECT_NE(usage.find(f.help), std::string::npos) << f.name;
    }
}

}  // namespace
