/*
 * Gives each ResourceManager test a small world of its own in a temporary folder: loose resources,
 * a package built from the same resources, and settings that choose the play mode. SetUp saves the
 * three application paths and points them into that folder, and TearDown puts them back. A test
 * can call Ready to write the settings and initialise the manager, or Settings alone to drive Init
 * itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "game/state/BuildinFileHelper.h"
#include "game/state/JVResEncryption.h"
#include "game/state/ResourceManager.h"
#include "platform/assets/PackageTestUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/net/TempDir.h"

namespace statetest {

/// A data folder with package settings, a built (transformed) package as the
/// app's built-in package, and a fresh ResourceManager per test.
class ResourceManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assetstest::RegisterTextKind();
        // Overrides and the file helper hold state across tests, so both are cleared here and
        // again in TearDown.
        game::ResourceManager::ClearOverrides();
        game::BuildinFileHelper::ResetForTests();
        savedData = platform::Application::dataPath();
        savedBuiltin = platform::Application::builtinPackagePath();
        savedPersistent = platform::Application::persistentDataPath();
        platform::Application::set_dataPath((dir.Path() / "data").string());
        platform::Application::set_builtinPackagePath((dir.Path() / "package").string());
        platform::Application::set_persistentDataPath((dir.Path() / "persistent").string());
        assetstest::MakeContent(dir.Path() / "data" / "res",
                                {{"levels/Level00.json", R"({"objects": [{"name": "Map"}]})"},
                                 {"texts/Hello.txt", "hello"},
                                 {"texts/Other.txt", "other"},
                                 {"scenes/Game.scene", R"({"objects": [{"name": "FromPackage"}]})"},
                                 {"tags.json", R"({"preload": ["texts/", "Level00"]})"}});
        // Passed to the build so that the package files are stored transformed, not as plain
        // copies of the sources.
        game::JVResEncryption enc;
        manifest = assetstest::Build(dir.Path() / "data" / "res", dir.Path() / "package", &enc);
        host = platform::GameObject::Create("Host");
        runner = host->AddComponent<platform::Component>();
    }
    void TearDown() override {
        // The default package is process-wide, so it is dropped before the engine shuts down and
        // the paths change back.
        platform::ResourcePackage::SetDefaultPackage(nullptr);
        EngineTest::TearDown();
        platform::Application::set_dataPath(savedData);
        platform::Application::set_builtinPackagePath(savedBuiltin);
        platform::Application::set_persistentDataPath(savedPersistent);
        game::ResourceManager::ClearOverrides();
        game::BuildinFileHelper::ResetForTests();
    }
    // Both net paths get the same root, so a test sees the same one whichever platform's entry is
    // read.
    void Settings(int playMode, const std::string& root = "http://127.0.0.1:9/package") {
        assetstest::WriteFile(dir.Path() / "data" / "builtin" / "PackageSettings.json",
                              nlohmann::json{{"PackageName", "DefaultPackage"}, {"AndroidNetPath", root},
                                             {"WebNetPath", root}, {"PlayMode", playMode}}
                                  .dump());
    }
    /// Init in `playMode` and wait for its callback.
    game::ResourceManager* Ready(int playMode) {
        // Must come before Init, which takes the play mode from this file and not from an
        // argument.
        Settings(playMode);
        auto* rm = game::ResourceManager::Instance();
        bool called = false;
        rm->Init([&] { called = true; });
        // The callback may arrive after Init has returned, so the wait goes on until the flag is
        // set.
        EXPECT_TRUE(assetstest::PumpUntil([&] { return called; }));
        return rm;
    }

    testing_support::TempDir dir;
    platform::PackageManifest manifest;
    platform::GameObject* host = nullptr;
    platform::Component* runner = nullptr;
    std::string savedData, savedBuiltin, savedPersistent;
};

}  // namespace statetest
