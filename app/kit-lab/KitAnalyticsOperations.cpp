// The analytics rows of the lab's operation table.
#include "app/kit-lab/KitOperations.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/engine/Time.h"

namespace kitlab {

namespace {

using Kind = KitArg::Kind;
// Called only inside the rows' lambdas, so building the table does not touch the kit.
kit::ZBSDKManager& Kit() { return *kit::ZBSDKManager::Instance(); }

// The numbers are cast to kit::TrackEventPlatform without a check, so they must match that enum's
// values.
const std::vector<std::pair<std::string, int>> kPlatforms = {{"All", 0}, {"Firebase", 1}, {"TD", 2}};
// Cast to kit::StageResult in the LevelEnd rows, under the same rule.
const std::vector<std::pair<std::string, int>> kResults = {{"Success", 0}, {"Fail", 1}, {"Retry", 2}, {"Back", 3}};
const KitArg kName{"eventName", Kind::Text, {}};
// Must stay below kPlatforms: statics of one file are initialised from top to bottom, and this one
// reads that list.
const KitArg kPlatform{"platform", Kind::Enum, kPlatforms};
// A level is a text or a whole number; the script writes it as JSON and the kit decides.
const KitArg kLevel{"level", Kind::Any, {}};

// Needs the number, not the name: get<int>() throws on a text value.
kit::TrackEventPlatform Platform(const nlohmann::json& v) { return static_cast<kit::TrackEventPlatform>(v.get<int>()); }
// Goes through text to turn plain json into the ordered type the kit takes. Plain json sorts its
// keys, so {"b":1,"a":2} reaches the kit as a, then b. dump() throws on text that is not valid
// UTF-8.
nlohmann::ordered_json Ordered(const nlohmann::json& v) { return nlohmann::ordered_json::parse(v.dump()); }

}  // namespace

// Starts from the default sources on each call, so turning the run clock on twice does not stack
// one on the other, and turning it off puts the defaults back.
void KitOperations::FollowRunClock(bool on) {
    kit::AnalyticsSources sources = kit::AnalyticsSources::Default();
    if (on) {
        // The Unix second at which the real-time counter stood at 0, read once. With the clock at
        // 1000000 and the counter at 5.7, start is 999995; when the counter reads 65.2, unixNow
        // gives 1000060.
        const std::int64_t start = sources.unixNow() - static_cast<std::int64_t>(platform::Time::realtimeSinceStartup());
        // Captured by value, because the function outlives this call.
        sources.unixNow = [start] { return start + static_cast<std::int64_t>(platform::Time::realtimeSinceStartup()); };
        sources.realtime = [] { return platform::Time::realtimeSinceStartup(); };
    }
    kit::ZBAnalyticsManager::SetSources(std::move(sources));
}

// The lambdas read c.args by position, in the order of the row's argument list, so inserting an
// argument shifts the indexes after it. Rows that share a name differ in their number of
// arguments: LogEvent takes 2, 3, 4 or 6. A facade call without a result returns null.
std::vector<KitOperation> KitOperations::AnalyticsOperations() {
    return {
        {"LogEvent", {kName, kPlatform}, [](KitCall& c) -> nlohmann::json {
             Kit().LogEvent(c.args[0].get<std::string>(), Platform(c.args[1]));
             return nullptr;
         }},
        {"LogEvent", {kName, {"parameters", Kind::Object, {}}, kPlatform}, [](KitCall& c) -> nlohmann::json {
             Kit().LogEvent(c.args[0].get<std::string>(), Ordered(c.args[1]), Platform(c.args[2]));
             return nullptr;
         }},
        {"LogEvent", {kName, {"key", Kind::Text, {}}, {"value", Kind::Any, {}}, kPlatform},
         [](KitCall& c) -> nlohmann::json {
             // The value stays JSON, so the number 3 and the text "3" remain different.
             Kit().LogEvent(c.args[0].get<std::string>(), c.args[1].get<std::string>(), Ordered(c.args[2]),
                            Platform(c.args[3]));
             return nullptr;
         }},
        {"LogEvent",
         {kName, {"key1", Kind::Text, {}}, {"value1", Kind::Any, {}}, {"key2", Kind::Text, {}}, {"value2", Kind::Any, {}},
          kPlatform},
         [](KitCall& c) -> nlohmann::json {
             // Positions 1 and 2 are the first pair, 3 and 4 the second, and the platform comes
             // last.
             Kit().LogEvent(c.args[0].get<std::string>(), c.args[1].get<std::string>(), Ordered(c.args[2]),
                            c.args[3].get<std::string>(), Ordered(c.args[4]), Platform(c.args[5]));
             return nullptr;
         }},
        {"LevelEnter", {kLevel}, [](KitCall& c) -> nlohmann::json {
             Kit().LevelEnter(Ordered(c.args[0]));
             return nullptr;
         }},
        {"LevelEnter", {kLevel, {"extra", Kind::Object, {}}}, [](KitCall& c) -> nlohmann::json {
             // A named local, since the kit takes a pointer: it stays valid during the call and
             // ends with this lambda.
             auto extra = Ordered(c.args[1]);
             Kit().LevelEnter(Ordered(c.args[0]), &extra);
             return nullptr;
         }},
        {"LevelEnd", {kLevel, {"result", Kind::Enum, kResults}}, [](KitCall& c) -> nlohmann::json {
             Kit().LevelEnd(Ordered(c.args[0]), static_cast<kit::StageResult>(c.args[1].get<int>()));
             return nullptr;
         }},
        {"LevelEnd", {kLevel, {"result", Kind::Enum, kResults}, {"extra", Kind::Object, {}}},
         [](KitCall& c) -> nlohmann::json {
             auto extra = Ordered(c.args[2]);
             Kit().LevelEnd(Ordered(c.args[0]), static_cast<kit::StageResult>(c.args[1].get<int>()), &extra);
             return nullptr;
         }},
        {"LogRewardBtnShow", {{"adPosition", Kind::Text, {}}}, [](KitCall& c) -> nlohmann::json {
             Kit().LogRewardBtnShow(c.args[0].get<std::string>());
             return nullptr;
         }},
        {"SetUserProperties", {{"properties", Kind::Object, {}}, {"setOnce", Kind::Bool, {}}},
         [](KitCall& c) -> nlohmann::json {
             Kit().SetUserProperties(Ordered(c.args[0]), c.args[1].get<bool>());
             return nullptr;
         }},
        {"SetSuperProperties", {{"properties", Kind::Object, {}}}, [](KitCall& c) -> nlohmann::json {
             Kit().SetSuperProperties(Ordered(c.args[0]));
             return nullptr;
         }},
        {"GetRemoteConfigStr", {{"key", Kind::Text, {}}, {"default", Kind::Text, {}}}, [](KitCall& c) -> nlohmann::json {
             // The getters return the kit's value as the row's result; the default passed must
             // have the getter's own type.
             return Kit().GetRemoteConfigStr(c.args[0].get<std::string>(), c.args[1].get<std::string>());
         }},
        {"GetRemoteConfigInt", {{"key", Kind::Text, {}}, {"default", Kind::Int, {}}}, [](KitCall& c) -> nlohmann::json {
             return Kit().GetRemoteConfigInt(c.args[0].get<std::string>(), c.args[1].get<int>());
         }},
        {"GetRemoteConfigBool", {{"key", Kind::Text, {}}, {"default", Kind::Bool, {}}},
         [](KitCall& c) -> nlohmann::json {
             return Kit().GetRemoteConfigBool(c.args[0].get<std::string>(), c.args[1].get<bool>());
         }},
    };
}

}  // namespace kitlab
