#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameSlots.h"
#include "game/play/GameManager.h"
#include "game/play/PlayComponents.h"
#include "game/play/Player.h"
#include "game/play/RegisterGimmicks.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/TempDir.h"
#include "platform/render/Screen.h"
#include "platform/storage/StorageFolder.h"

namespace playtest {

/// The game's real data folder (scenes, level maps, configuration) read
/// straight from the content folder, a save folder of its own, a fresh game
/// state, and the five levels as the level list.
class LevelTest : public enginetest::EngineTest {
protected:
    static constexpr int kLevelCount = 5;

    void SetUp() override {
        EngineTest::SetUp();
        testsupport::InstallWith(platform::SystemSlot::Save, game::GameSet::MakeSaveSystem());
        savedData = platform::Application::dataPath();
        savedPersistent = platform::Application::persistentDataPath();
        platform::Application::set_dataPath(std::string(TL_SOURCE_DIR) + "/data");
        platform::Application::set_persistentDataPath(dir.Path().string());
        platform::StorageFolder::SetRoot(dir.Path().string());
        platform::Screen::Reset();
        platform::AudioOutput::UseRecording();
        game::RegisterPlayComponents();
        ASSERT_TRUE(platform::SceneManager::LoadSceneList(platform::Application::dataPath() + "/scenes"));
        game::GameSet::DestroyInstance();
        game::GameSet& state = game::GameSet::instance();
        state.SetGameConfig();
        ASSERT_TRUE(state.matter);
        auto matter = std::make_shared<game::Matter>(*state.matter);
        matter->AllMapName.resize(kLevelCount);
        state.matter = matter;
        // Content straight from the data folder, as the editor would.
        game::ResourceManager::OverridePlayMode(0);
        bool ready = false;
        game::ResourceManager::Instance()->Init([&] { ready = true; });
        for (int i = 0; i < 600 && !ready; ++i) Frames(1);
        ASSERT_TRUE(ready && game::ResourceManager::Instance()->initSucceeded());
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::GameSet::DestroyInstance();
        game::ResourceManager::ClearOverrides();
        platform::StorageFolder::SetRoot("");
        platform::Application::set_dataPath(savedData);
        platform::Application::set_persistentDataPath(savedPersistent);
    }

    /// Loads the game scene at the 0-based level index and runs its first frame.
    game::GameManager* StartLevel(int index) {
        game::GameSet::instance().userData.levelIndex = index;
        platform::SceneManager::LoadScene(1);
        Frames(1);
        return game::GameSet::instance().gameManager.get();
    }

    testing_support::TempDir dir;
    std::string savedData, savedPersistent;
};

/// Every level the game lists (the built-in configuration asset), with the
/// gimmicks their maps use registered.
class AllLevels : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (HasFatalFailure()) return;
        game::RegisterGimmickComponents();
        auto matter = game::Matter::LoadBuiltin();
        ASSERT_TRUE(matter);
        game::GameSet::instance().matter = matter;
    }
};

}  // namespace playtest
