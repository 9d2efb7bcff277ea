/*
 * Builds a playable level setup for tests without loading a scene file. SetUp redirects paths,
 * registers component types and prepares sound; MakeLevel relies on that, creates the screens,
 * hands them to a GameManager and runs a frame. Tests then act on the screens through the raw
 * pointers and read results from the recorded plays, the active flags and the user record.
 * TearDown puts the process-wide paths back.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "FrameSlots.h"
#include "game/play/GameManager.h"
#include "game/screens/GameUI.h"
#include "game/screens/MainPageUI.h"
#include "game/screens/RegisterScreens.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/SettingUI.h"
#include "game/screens/StoreUI.h"
#include "game/state/AudioManager.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "platform/assets/PackageTestUtil.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/net/TempDir.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

namespace screentest {

/// The game scene's screens around a real level flow, with the sound player on
/// a recording back end and the click and close clips in the loader's cache.
/// The save file and the configuration asset live in a temporary folder.
class LevelScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        testsupport::InstallWith(platform::SystemSlot::Save, game::GameSet::MakeSaveSystem());
        // The paths are static settings shared by the whole process, so they are kept here for
        // TearDown; otherwise later tests would point into a deleted folder.
        savedData = platform::Application::dataPath();
        savedPersistent = platform::Application::persistentDataPath();
        platform::Application::set_dataPath((dir.Path() / "data").string());
        platform::Application::set_persistentDataPath((dir.Path() / "save").string());
        platform::StorageFolder::SetRoot((dir.Path() / "save").string());
        // These two names must match the cache keys below, and BtnClick also the name compared in
        // Clicks. Changing one alone would make the lookup miss the cache or the count stay at
        // zero.
        assetstest::WriteFile(dir.Path() / "data" / "builtin" / "Matter.json",
                              R"({"BtnAudioName": "BtnClick", "CloseBtnName": "BtnClose"})");
        platform::AudioSource::Register();
        game::AudioManager::Register();
        game::GameManager::Register();
        game::RegisterScreens();
        sound = &platform::AudioOutput::UseRecording();

        // The loader answers from its cache; a package is only needed to be asked at all.
        rm = game::ResourceManager::Instance();
        rm->package = std::make_shared<platform::ResourcePackage>("Test");
        rm->assetCache["BtnClick"] = Clip("BtnClick");
        rm->assetCache["BtnClose"] = Clip("BtnClose");

        auto* player = platform::GameObject::Create("AudioManager");
        auto* am = player->AddComponent<game::AudioManager>();
        // No scene file wires this object, so the player gets its source by hand.
        am->source = player->AddComponent<platform::AudioSource>();
    }
    void TearDown() override {
        // The base teardown comes first, so whatever it shuts down still sees the temporary paths.
        ScreenTest::TearDown();
        platform::StorageFolder::SetRoot("");
        platform::Application::set_dataPath(savedData);
        platform::Application::set_persistentDataPath(savedPersistent);
    }

public:
    // Makes a silent clip of 100 mono frames at 1000 Hz, which is 0.1 seconds. The sample vector
    // holds frames times channels values, so its size has to change along with either of them.
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
        platform::AudioClip::Info info;
        info.frequency = 1000;
        info.channels = 1;
        info.frames = 100;
        info.decoded = true;
        return std::make_shared<platform::AudioClip>(name, info, "", std::vector<float>(100, 0.0f));
    }

    /// The game scene's five screens and its level flow, started (one frame run).
    game::GameManager* MakeLevel() {
        mainPage = MakeScreen<game::MainPageUI>("MainPageUI");
        gameUI = MakeScreen<game::GameUI>("GameUI");
        setting = MakeScreen<game::SettingUI>("SettingUI");
        store = MakeScreen<game::StoreUI>("StoreUI");
        // Created as the base UI, not as GameOverUI, so tests using this fixture see the common
        // show and hide behaviour but no result groups.
        gameOver = MakeScreen<game::UI>("GameOverUI");
        // Each pair holds the address of a handle inside setting and the name of its marker, so
        // setting must exist before this loop. The markers are empty children of allUI, enough for
        // reading which of on and off is active.
        for (auto [field, name] : std::initializer_list<std::pair<platform::Handle<platform::Transform>*, const char*>>{
                 {&setting->audioOnNode, "AudioOn"},
                 {&setting->audioOffNode, "AudioOff"},
                 {&setting->shakeOnNode, "ShakeOn"},
                 {&setting->shakeOffNode, "ShakeOff"}}) {
            auto* marker = platform::GameObject::Create(name);
            marker->transform()->SetParent(setting->allUI.get(), false);
            *field = marker->transform();
        }
        auto* go = platform::GameObject::Create("GameManager");
        auto* gm = go->AddComponent<game::GameManager>();
        gm->mainPageUI = mainPage;
        gm->gameUI = gameUI;
        gm->settingUI = setting;
        gm->storeUI = store;
        gm->gameOverUI = gameOver;
        auto* bgm = platform::GameObject::Create("BGM");
        gm->BGM = bgm->AddComponent<platform::AudioSource>();
        // The music has its own clip name, so playing it does not add to Clicks.
        gm->BGM->clip = Clip("Bgm");
        gm->BGM->loop = true;
        // The manager starts in this frame, so every reference above has to be assigned before it.
        Frames(1, kStep);
        return gm;
    }

    /// Plays of the click clip so far.
    int Clicks() const {
        int n = 0;
        // Counts over the whole recording, so a test of a single press should compare the values
        // before and after it.
        for (const auto& p : sound->Plays()) n += p.clip == "BtnClick";
        return n;
    }
    // Reads the object's own flag, not its parents': a marker under a hidden panel can still count
    // as active.
    static bool Active(const platform::Handle<platform::Transform>& t) { return t->gameObject()->activeSelf(); }
    static bool Active(const game::UI* ui) { return ui->gameObject()->activeSelf(); }
    // A reference into the shared GameSet instance: what a test writes here is what the game code
    // reads.
    game::UserData& Record() { return game::GameSet::instance().userData; }

    // Destroyed with the fixture, which happens after TearDown, so the paths are already restored
    // when the folder goes.
    testing_support::TempDir dir;
    std::string savedData, savedPersistent;
    platform::RecordingAudioBackend* sound = nullptr;
    game::ResourceManager* rm = nullptr;
    // The screen pointers are null until MakeLevel runs and do not own the components they point
    // to.
    game::MainPageUI* mainPage = nullptr;
    game::GameUI* gameUI = nullptr;
    game::SettingUI* setting = nullptr;
    game::StoreUI* store = nullptr;
    game::UI* gameOver = nullptr;
};

}  // namespace screentest
