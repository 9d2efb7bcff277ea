/*
 * Checks the kit lab's input handling without running any operation: KitScript turns text, parsed
 * JSON or a file into steps ordered by time, or refuses it with a reason, and KitLab::Parse does
 * the same for command-line flags. The operation table is checked for unambiguous lookup by name
 * and argument count, and the panel's sample arguments go through KitOperations::Check. Results
 * are judged by the returned value together with the error text, so a changed message can fail
 * these tests even where the refusal itself still works.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/kit-lab/KitLab.h"
#include "app/kit-lab/KitLabPanel.h"
#include "app/kit-lab/KitOperations.h"
#include "app/kit-lab/KitScript.h"
#include "kit/server/ZBServer.h"
#include "platform/core/BoundedJson.h"
#include "platform/net/TempDir.h"

namespace kitlab {
namespace {

// Gives "" for an accepted script, otherwise the reason. The text must be well-formed JSON, since
// nlohmann's parse throws on a syntax error before KitScript sees it; only the shape of the steps
// is tested through here.
std::string ParseError(const char* text) {
    std::string error;
    auto script = KitScript::Parse(nlohmann::json::parse(text), &error);
    return script ? "" : error;
}

// Each bad step is refused before the run, naming the step and what is wrong.
TEST(KitScript, RefusesBadStepsNamingThem) {
    // Expected texts are fragments, matched anywhere in the error. The NoSuchCall row puts its bad
    // step after a quit, so a step that would come after the end of the run is still checked, and
    // the error counts steps from 0.
    struct Case {
        const char* script;
        const char* expected;  // "" = accepted
    } cases[] = {
        {R"([])", ""},
        {R"([{"at": 0, "call": "OpenPrivacy", "args": []}, {"at": 1.5, "call": "OpenPrivacy"}])", ""},
        {R"([{"at": 2, "tap": [10, 20.5]}, {"at": 3, "focus": false}, {"at": 60, "quit": true}])", ""},
        {R"([{"at": 1, "call": "CheckSensitiveWords", "args": ["x", "Chat", "wx_app"]}])", ""},
        {R"({"at": 1})", "a list of steps"},
        {R"([1])", "step 0: expected an object"},
        {R"([{"call": "OpenPrivacy"}])", "step 0: \"at\""},
        {R"([{"at": -1, "call": "OpenPrivacy"}])", "step 0: \"at\""},
        {R"([{"at": "1", "call": "OpenPrivacy"}])", "step 0: \"at\""},
        {R"([{"at": 1}])", "exactly one of"},
        {R"([{"at": 1, "call": "OpenPrivacy", "quit": true}])", "exactly one of"},
        {R"([{"at": 1, "tap": [1]}])", "\"tap\" must be [x, y]"},
        {R"([{"at": 1, "focus": "no"}])", "\"focus\" must be true or false"},
        {R"([{"at": 1, "quit": false}])", "\"quit\" must be true"},
        {R"([{"at": 1, "quit": true, "args": []}])", "\"args\" belongs to a call"},
        {R"([{"at": 1, "call": "OpenPrivacy", "when": 2}])", "unknown member \"when\""},
        {R"([{"at": 0, "quit": true}, {"at": 1, "call": "NoSuchCall"}])", "step 1: no facade operation \"NoSuchCall\""},
        {R"([{"at": 1, "call": "OpenPrivacy", "args": [1]}])", "OpenPrivacy takes 0 argument(s), not 1"},
        {R"([{"at": 1, "call": "ShowToast", "args": [5]}])", "argument 1 (message) must be a text"},
        {R"([{"at": 1, "call": "Shake", "args": [1.5, 1]}])", "argument 1 (kind) must be a whole number"},
        {R"([{"at": 1, "call": "CheckSensitiveWords", "args": ["x", "Secret", "app"]}])",
         "argument 2 (type) must be one of \"NickName\", \"Chat\", \"Global\""},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.script);
        // An empty fragment would be found in any string, so accepted cases need their own exact
        // comparison.
        if (*c.expected == '\0') {
            EXPECT_EQ(error, "") << c.script;
        } else {
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << " gave: " << error;
        }
    }
}

// Listed at times 3, 1, 1, the steps come out with indexes 1, 2, 0: the quit moves last, and the
// two steps at time 1 keep their listed order. The index stays the position in the script as
// written, not the position in the run.
TEST(KitScript, StepsRunByTimeAndKeepTheirListIndex) {
    std::string error;
    auto script = KitScript::Parse(nlohmann::json::parse(R"([
        {"at": 3, "quit": true},
        {"at": 1, "call": "OpenPrivacy"},
        {"at": 1, "tap": [5, 5]}
    ])"),
                                   &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 3u);
    EXPECT_EQ(script->steps[0].index, 1);
    EXPECT_EQ(script->steps[1].index, 2);
    EXPECT_EQ(script->steps[2].index, 0);
}

// A script is outside input: one nested far past the limit (its steps' copy
// walks it recursively) or larger than the cap is refused with a reason,
// like any other bad script.
TEST(KitScript, DeepOrHugeScriptsAreRefusedWithAReason) {
    testing_support::TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    // At depth 128 this writes 124 nested arrays inside the 4 outer levels. The depth must be at
    // least 4, as a negative count would turn into a huge string length.
    auto deep = [](int depth) {  // the steps' list, a step, its arguments and the fields take 4
        return R"([{"at": 0, "call": "ServerPost", "args": ["/", {"a": )" + std::string(depth - 4, '[') +
               std::string(depth - 4, ']') + "}, {}]}]";
    };
    struct Case {
        std::string path;
        const char* expected;  // "" = accepted
    } cases[] = {
        {write("at-limit.json", deep(platform::kMaxJsonDepth)), ""},
        {write("past-limit.json", deep(platform::kMaxJsonDepth + 1)), "nested deeper than 128"},
        {write("deep.json", deep(100000)), "nested deeper than 128"},
        {write("huge.json", R"([{"at": 0, "call": "ShowToast", "args": [")" + std::string(KitScript::kMaxBytes, 'x') +
                                "\"]}]"),
         "more than"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Reads through the file, unlike the cases above, so the limits are tested on raw text
        // rather than on an already parsed document.
        const auto script = KitScript::Load(c.path, &error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(script) << c.path << ": " << error;
        } else {
            EXPECT_FALSE(script) << c.path;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.path << " gave: " << error;
        }
    }
}

// The backend signs the fields in the caller's order, so a ServerPost step
// hands them on as the script wrote them, not sorted.
TEST(KitScript, ServerPostFieldsKeepTheScriptsOrder) {
    std::string error;
    // Parsed from text on purpose: a plain nlohmann::json object sorts its keys, so going through
    // ParseError's route would give alpha, mid, zeta before KitScript saw them.
    const auto script = KitScript::ParseText(
        R"([{"at": 0, "call": "ServerPost", "args": ["/v1/echo", {"zeta": 1, "alpha": "two", "mid": [3]}, {}]}])", &error);
    ASSERT_TRUE(script) << error;
    // args[0] is the path and args[1] the fields; the comparison is on the serialized string
    // because key order is what matters here.
    EXPECT_EQ(kit::ZBServer::ConvertDictionaryToJson(kit::ZBServer::Fields(script->steps[0].args[1])),
              R"({"zeta":1,"alpha":"two","mid":[3]})");
}

TEST(KitOperations, EveryRowHasAUniqueNameAndArgumentCount) {
    for (const KitOperation& op : KitOperations::All()) {
        // Compares addresses, not contents: if two rows shared a name and argument count, Find
        // could return only one of them and the other row would fail.
        EXPECT_EQ(KitOperations::Find(op.name, op.args.size()), &op) << op.name;
        EXPECT_TRUE(op.run) << op.name;
    }
}

// What the window's buttons pass is a call a script could make; the backend
// buttons send a request the local backend can answer.
TEST(KitOperations, EveryButtonsSampleArgumentsPassTheScriptCheck) {
    // Walks the whole table, so a newly added operation needs sample arguments that its own check
    // accepts.
    for (const KitOperation& op : KitOperations::All()) {
        std::string error;
        EXPECT_TRUE(KitOperations::Check(op.name, KitLabPanel::SampleArgs(op), &error)) << op.name << ": " << error;
    }
    EXPECT_EQ(KitLabPanel::SampleArgs(*KitOperations::Find("ServerPost", 3))[0], "/");
    EXPECT_TRUE(KitLabPanel::SampleArgs(*KitOperations::Find("ServerCheckSensitiveWords", 1))[0].contains("text"));
}

TEST(KitLabFlags, ParsesAndRefuses) {
    KitLabOptions o;
    std::string error;
    EXPECT_TRUE(KitLab::Parse({"--headless", "--frames=10"}, o, &error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    // Covers an unknown flag, a zero frame count, a missing value, paths that do not exist and a
    // value given to a plain switch.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames", "0"}, {"--script"}, {"--script", "/no/such/file"}, {"--headless=1"},
             {"--assets", "/no/such/folder"}}) {
        // Each refusal starts from default options, so nothing set by the successful parse above
        // can influence it.
        KitLabOptions fresh;
        EXPECT_FALSE(KitLab::Parse(bad, fresh, &error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace kitlab
