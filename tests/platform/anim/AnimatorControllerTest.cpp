/*
 * Parses small JSON documents into controllers and clips and checks the resulting fields, without
 * running a scene or an Animator. The first test reads one valid document. The second feeds in
 * documents that must be refused and looks for the telling words in the error text. The last
 * samples a parsed clip's curves directly at chosen times. FromJson hands back something that
 * tests false on failure and fills the error string, so each success is asserted before the result
 * is dereferenced.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

using namespace platform;
using nlohmann::json;

namespace {

TEST(AnimatorController, ReadsParametersStatesAndTransitions) {
    json doc = json::parse(R"({
      "parameters": [ {"name": "Walk", "type": "bool", "default": true}, {"name": "Jump", "type": "trigger"},
                      {"name": "Lives", "type": "int", "default": 3}, {"name": "Speed", "type": "float", "default": 0.5} ],
      "defaultState": "Walk",
      "clips": { "Hop": { "loop": true, "curves": [ {"path": "Body", "property": "localPosition.y",
                                                     "keys": [ {"time": 0.5, "value": 1}, {"time": 0, "value": 0} ]} ] } },
      "states": [ { "name": "Idle" },
                  { "name": "Walk", "clip": "Hop", "speed": 2,
                    "transitions": [ {"to": "Idle", "conditions": [ {"parameter": "Walk", "mode": "IfNot"} ], "duration": 0.25} ] } ],
      "anyState": [ {"to": "Idle", "conditions": [ {"parameter": "Jump"} ], "canTransitionToSelf": true} ]
    })");
    std::string error;
    auto c = AnimatorController::FromJson(doc, &error);
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->parameters.size(), 4u);
    // Defaults of different parameter types are compared as plain numbers, so a bool default of
    // true reads back as 1.
    EXPECT_EQ(c->parameters[0].defaultValue, 1);
    EXPECT_EQ(c->parameters[2].defaultValue, 3);
    // The default state is kept as an index: "Walk" is the second state, hence 1. Transition
    // targets work the same way, so "Idle" is 0 below.
    EXPECT_EQ(c->defaultState, 1);
    const auto& walk = c->states[1];
    ASSERT_TRUE(walk.clip);
    EXPECT_TRUE(walk.loop);  // from the clip
    // The clip gives no length, so it comes from the latest key, 0.5, even though that key is
    // listed first.
    EXPECT_FLOAT_EQ(walk.clip->length, 0.5f);
    EXPECT_EQ(walk.clip->curves[0].keys.front().time, 0);  // keys come sorted
    ASSERT_EQ(walk.transitions.size(), 1u);
    EXPECT_EQ(walk.transitions[0].to, 0);
    EXPECT_FLOAT_EQ(walk.transitions[0].duration, 0.25f);
    ASSERT_EQ(c->anyStateTransitions.size(), 1u);
    // This condition names no mode in the JSON, and a missing mode reads as If.
    EXPECT_EQ(c->anyStateTransitions[0].conditions[0].mode, AnimatorController::ConditionMode::If);
}

TEST(AnimatorController, RejectsBadDataNamingThePlace) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // A row's expected text is only a fragment of the message, so wording around it may change.
    // The first row has an exit time so that the unknown target is its only fault, as a transition
    // with neither condition nor exit time is refused too.
    const Case cases[] = {
        {R"({"states": [ {"name": "A", "transitions": [ {"to": "B", "hasExitTime": true} ]} ]})", "no state named 'B'"},
        {R"({"states": [ {"name": "A"}, {"name": "A"} ]})", "duplicate state"},
        {R"({"parameters": [ {"name": "P", "type": "bool"} ],
             "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "Q", "mode": "If"} ]} ]} ]})",
         "no parameter named 'Q'"},
        {R"({"parameters": [ {"name": "P", "type": "bool"} ],
             "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "P", "mode": "Greater"} ]} ]} ]})",
         "does not fit"},
        {R"({"parameters": [ {"name": "F", "type": "float"} ],
             "states": [ {"name": "A", "transitions": [ {"to": "A", "conditions": [ {"parameter": "F", "mode": "Equals"} ]} ]} ]})",
         "does not fit"},
        {R"({"states": [ {"name": "A", "transitions": [ {"to": "A"} ]} ]})", "needs a condition or an exit time"},
        {R"({"parameters": [ {"name": "P", "type": "colour"} ], "states": []})", "type must be"},
        {R"({"states": [ {"name": "A", "clip": "Missing"} ]})", "no clip named"},
        {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "color", "keys": [ {"time": 0, "value": 1} ]} ]}} ]})",
         "states[0].clip: curves[0]: property"},
        {R"({"states": [ {"name": "A", "clip": {"curves": [ {"property": "localScale", "keys": [ {"time": 0, "value": 1} ]} ]}} ]})",
         "3 numbers"},
        {R"({"states": [ {"name": "A"} ], "defaultState": "B"})", "defaultState"},
        {R"([1, 2])", "must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(json::parse(c.doc), &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // Load takes raw text, so unlike the rows above this one fails before there is any JSON value
    // to inspect.
    EXPECT_FALSE(AnimatorController::Load("{ not json", "Broken"));
}

TEST(AnimationClip, CurvesInterpolateAndHoldTheirEnds) {
    std::string error;
    auto clip = AnimationClip::FromJson(json::parse(R"({
      "curves": [ {"property": "localPosition", "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, -2]} ]},
                  {"path": "Spark", "property": "active", "keys": [ {"time": 0, "value": false}, {"time": 0.5, "value": true} ]} ],
      "events": [ {"time": 1.5, "function": "Done"} ] })"), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length, 1.5f);  // the last event counts
    struct Case {
        float time, x, active;
    };
    // At 0.25 the position is a quarter of the way from 0 to 2, so x is 0.5 and y, which runs to
    // 4, is 1. Times -1 and 3 lie outside the keys and give the first and last values. The active
    // curve does not blend: it stays 0 until its key at 0.5 and is 1 from there on.
    for (Case c : {Case{-1, 0, 0}, Case{0.25f, 0.5f, 0}, Case{0.5f, 1, 1}, Case{0.99f, 1.98f, 1}, Case{3, 2, 1}}) {
        SCOPED_TRACE(c.time);
        // The 9s are a marker no curve here can produce, so an element that Sample leaves alone
        // can be told from one it wrote.
        float pos[3] = {9, 9, 9}, on[3] = {9, 9, 9};
        clip->curves[0].Sample(c.time, pos);
        clip->curves[1].Sample(c.time, on);
        EXPECT_NEAR(pos[0], c.x, 1e-5);
        EXPECT_NEAR(pos[1], c.x * 2, 1e-5);
        EXPECT_EQ(on[0], c.active);
        EXPECT_EQ(on[1], 9);  // an active curve writes one value only
    }
}

}  // namespace
