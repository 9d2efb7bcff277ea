/*
 * Gives engine tests an empty world and a way to step it, plus a component that logs its lifecycle
 * calls. EngineTest resets the shared World before and after a test, so objects do not leak into
 * the next one; Frames then drives the frames by hand.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace enginetest {

/// A fresh world for each test, stepped at 60 frames per second.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::World::Get().Reset();
        platform::Application::Reset();
    }
    void TearDown() override { platform::World::Get().Reset(); }

public:
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) platform::World::Get().Step(dt);
    }
};

/// Records every lifecycle call as "name:Call".
class Recorder : public platform::Component {
public:
    // Shared by the recorders, so their calls form one sequence. The test owns the vector, which
    // must outlive the calls; null turns recording off.
    static inline std::vector<std::string>* log = nullptr;
    std::string label = "r";
    void Note(const char* what) {
        if (log) log->push_back(label + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
