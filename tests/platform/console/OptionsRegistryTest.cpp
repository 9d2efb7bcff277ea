/*
 * Drives OptionsRegistry through a small options object and checks both ends: the value the
 * registry returns and the field that changes. The fixture registers the object together with a
 * listener that appends property names to a vector, so a test can tell which changes were
 * announced and in what order. Refused writes are judged by the return value, the logged reason
 * and the untouched fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/console/OptionsRegistry.h"
#include "platform/core/Log.h"

using platform::OptionProperty;
using platform::OptionsRegistry;
using platform::OptionType;
using platform::OptionValue;

namespace {

/// A small options object: one property of each type, one read-only, and a
/// setter that announces a change of another property itself.
class SampleOptions : public platform::OptionsContainer {
public:
    std::int32_t level = 3;
    bool flag = true;
    float speed = 1.5f;
    std::string name = "hero";
    // Counts setter calls, because a refused write and a write of the same value would leave level
    // looking alike.
    int levelWrites = 0;

    // The lambdas capture this, so a descriptor must not be used after its object is gone. The
    // tests index the list by position: 0 is Level, 1 is Flag.
    std::vector<OptionProperty> Properties() override {
        return {
            OptionProperty::Make<std::int32_t>("Level", [this] { return level; },
                                               [this](std::int32_t v) { level = v, ++levelWrites; }, "Numbers"),
            OptionProperty::Make<bool>("Flag", [this] { return flag; }, [this](bool v) {
                flag = v;
                OnPropertyChanged("Speed");  // derived value changed too
            }),
            OptionProperty::Make<float>("Speed", [this] { return speed; }, [this](float v) { speed = v; }),
            OptionProperty::Make<std::string>("Name", [this] { return name; }),
        };
    }
};

class OptionsRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        OptionsRegistry::Reset();
        OptionsRegistry::Register(&options);
        OptionsRegistry::AddChangeListener([this](std::string_view p) { changes.emplace_back(p); });
    }
    // The registry was given a pointer to options and a lambda that captures this, so it is reset
    // while both still exist.
    void TearDown() override { OptionsRegistry::Reset(); }
    SampleOptions options;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(OptionsRegistryTest, ListsThePropertiesInOrderWithTypesAndCategories) {
    const auto& props = OptionsRegistry::Properties();
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(props[0].name, "Level");
    EXPECT_EQ(props[0].type, OptionType::Int);
    EXPECT_EQ(props[0].category, "Numbers");
    EXPECT_EQ(props[1].type, OptionType::Bool);
    EXPECT_EQ(props[1].category, "");
    EXPECT_EQ(props[2].type, OptionType::Float);
    EXPECT_EQ(props[3].type, OptionType::String);
    EXPECT_FALSE(props[3].set);
}

TEST_F(OptionsRegistryTest, TypedReadsAndWritesGoThroughTheObject) {
    EXPECT_EQ(OptionsRegistry::GetAs<std::int32_t>("Level"), 3);
    EXPECT_TRUE(OptionsRegistry::Set("Level", std::int32_t{7}));
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(OptionsRegistry::GetAs<std::int32_t>("Level"), 7);
    EXPECT_TRUE(OptionsRegistry::Set("Speed", std::int32_t{2}));  // a whole number is taken for a float
    EXPECT_FLOAT_EQ(options.speed, 2.0f);
    EXPECT_EQ(OptionsRegistry::GetAs<bool>("Level"), std::nullopt);  // another type
    EXPECT_EQ(OptionsRegistry::Get("Nope"), std::nullopt);
    EXPECT_EQ(changes, (std::vector<std::string>{"Level", "Speed"}));
}

TEST_F(OptionsRegistryTest, RefusedWritesChangeNothingAndNotifyNobody) {
    struct Case {
        const char* what;
        const char* name;
        OptionValue value;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown name", "Nope", true, "no option named"},
        {"read-only", "Name", std::string("villain"), "read-only"},
        {"wrong type", "Level", std::string("9"), "is of type int, not string"},
        {"float for an int", "Level", 2.5f, "is of type int, not float"},
        {"not finite", "Speed", std::numeric_limits<float>::infinity(), "finite"},
        {"NaN", "Speed", std::nanf(""), "finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        platform::LogCapture log;
        EXPECT_FALSE(OptionsRegistry::Set(c.name, c.value));
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
    }
    EXPECT_EQ(options.level, 3);
    EXPECT_EQ(options.levelWrites, 0);
    EXPECT_FLOAT_EQ(options.speed, 1.5f);
    EXPECT_EQ(options.name, "hero");
    EXPECT_TRUE(changes.empty());
}

TEST_F(OptionsRegistryTest, ChangesTheObjectAnnouncesReachTheListenersUntilItIsReplaced) {
    EXPECT_TRUE(OptionsRegistry::Set("Flag", false));
    // The Flag setter announces Speed while it runs, and the registry reports Flag after it
    // returns, so Speed comes first.
    EXPECT_EQ(changes, (std::vector<std::string>{"Speed", "Flag"}));

    SampleOptions other;
    OptionsRegistry::Register(&other);
    changes.clear();
    // Calling the Flag setter directly bypasses Set, so an entry here could come only from the
    // object's own announcement.
    options.Properties()[1].set(OptionValue(true));  // the old object is no longer listened to
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(OptionsRegistry::registered(), &other);

    // other is a local and is destroyed before TearDown runs, so this also detaches it while it is
    // alive.
    OptionsRegistry::Register(nullptr);
    EXPECT_TRUE(OptionsRegistry::Properties().empty());
    EXPECT_FALSE(OptionsRegistry::Set("Level", std::int32_t{1}));
}
