/*
 * Tests the component that plays the game's sounds through one audio source and asks for vibration
 * on button sounds. A recording backend stands in for real output, so the tests read back what was
 * played, and vibration requests are seen through the log. GameSet holds the current player, the
 * sound switch and the configuration naming the button clips, while the resource manager's cache
 * supplies the clips themselves. A short test of aniState, a small holder for a callback, closes
 * the file.
 */
#include <gtest/gtest.h>

#include "game/state/AudioManager.h"
#include "game/state/GameSet.h"
#include "game/state/ResourceManager.h"
#include "game/state/aniState.h"
#include "game/state/SingletonTestScenes.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"

using game::AudioManager;
using game::GameSet;
using platform::AudioClip;

namespace {

// Each call builds a new clip object, even for a name used before. The vibration test relies on
// that.
std::shared_ptr<AudioClip> Clip(const char* name) {
    return std::make_shared<AudioClip>(AudioClip::FromSamples(name, 100, 1, std::vector<float>(50, 0.1f)));
}

/// A sound player on its own object with its source, a configuration that
/// names the two button sounds, and those clips in the resource manager's cache.
class AudioManagerTest : public enginetest::EngineTest {
protected:
    // The old GameSet is dropped first so that the configuration and player land in a new one.
    // Recording starts before the player exists, and the cache entries use the same names as the
    // configuration, which is how a name leads to its clip.
    void SetUp() override {
        EngineTest::SetUp();
        GameSet::DestroyInstance();
        rec = &platform::AudioOutput::UseRecording();
        auto matter = std::make_shared<game::Matter>();
        matter->BtnAudioName = "BtnClick";
        matter->CloseBtnName = "BtnClose";
        GameSet::instance().matter = matter;
        auto* rm = game::ResourceManager::Instance();
        rm->package = std::make_shared<platform::ResourcePackage>("Test");
        rm->assetCache["BtnClick"] = btn;
        rm->assetCache["BtnClose"] = close;
        manager = MakePlayer("Sound");
    }
    // The world goes first and the output is switched last, so the recording backend stays in
    // place while the objects that use it are torn down.
    void TearDown() override {
        EngineTest::TearDown();
        GameSet::DestroyInstance();
        platform::AudioOutput::Use(nullptr);
    }
    // The source is wired by hand, as a scene's data would do. No frame is stepped here, yet the
    // tests find the player already registered.
    static AudioManager* MakePlayer(const char* name) {
        auto* go = platform::GameObject::Create(name);
        auto* source = go->AddComponent<platform::AudioSource>();
        auto* am = go->AddComponent<AudioManager>();
        am->source = source;
        return am;
    }
    // Vibration leaves no other trace in these tests, so the log line is the evidence.
    bool Shook(platform::LogCapture& log) const { return log.Contains("Vibration request of kind 0"); }

    platform::RecordingAudioBackend* rec = nullptr;
    AudioManager* manager = nullptr;
    // Created with the fixture, before SetUp runs, so the cache and the tests share the very same
    // objects.
    std::shared_ptr<AudioClip> btn = Clip("BtnClick");
    std::shared_ptr<AudioClip> close = Clip("BtnClose");
};

}  // namespace

TEST_F(AudioManagerTest, RegistersItselfAndKeepsItsObjectAcrossScenes) {
    EXPECT_EQ(GameSet::instance().audioManager.get(), manager);
    EXPECT_EQ(manager->gameObject()->scene(), platform::World::Get().dontDestroyScene());
    singletontest::TestScenes scenes({{"Next", singletontest::TestScenes::Objects{}}});
    singletontest::TestScenes::Load("Next");
    EXPECT_EQ(GameSet::instance().audioManager.get(), manager);

    AudioManager* newer = MakePlayer("Sound 2");  // the newest wins; both stay
    EXPECT_EQ(GameSet::instance().audioManager.get(), newer);
    // Gives any queued destruction a frame to happen before checking that the older player's
    // object is still there.
    Frames(1);
    EXPECT_TRUE(platform::GameObject::Find("Sound"));
}

TEST_F(AudioManagerTest, TheSoundSwitchGatesPlayingAndOnlyButtonSoundsAskForVibration) {
    auto jump = Clip("Jump");
    auto sameSoundOtherName = Clip("BtnClick");  // equal content, another object
    struct Case {
        const char* what;
        bool soundOn;
        std::shared_ptr<AudioClip> clip;
        bool shakes;
    };
    // Vibration follows the clip, not the sound switch: button clips ask for it even when muted.
    // The last case shows that the clip must be the cached object itself, since an equal name and
    // equal samples are not enough.
    const Case cases[] = {
        {"button, sound off", false, btn, true},
        {"button, sound on", true, btn, true},
        {"close, sound on", true, close, true},
        {"close, sound off", false, close, true},
        {"jump, sound on", true, jump, false},
        {"jump, sound off", false, jump, false},
        {"a copy of the button sound", true, sameSoundOtherName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record so that the count below covers this case alone.
        rec->Clear();
        GameSet::instance().userData.setData.soundOn = c.soundOn;
        platform::LogCapture log;
        // Goes through GameSet rather than the manager, so the path to the registered player is
        // tested too.
        GameSet::instance().PlayAudio(c.clip);
        EXPECT_EQ(Shook(log), c.shakes);
        auto plays = rec->Plays();
        // Stops the test on a mismatch, which keeps plays[0] below from reading an empty list.
        ASSERT_EQ(plays.size(), c.soundOn ? 1u : 0u);
        if (c.soundOn) {
            EXPECT_EQ(plays[0].clipId, c.clip->GetInstanceID());
            EXPECT_TRUE(plays[0].oneShot);
            EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
        }
    }
}

TEST_F(AudioManagerTest, QuickSoundsOverlap) {
    manager->PlayAudio(btn);
    manager->PlayAudio(Clip("Jump"));
    // No frame passes between the two calls, so the second sound must not have cut off the first.
    EXPECT_EQ(rec->PlayingCount(), 2);
    EXPECT_EQ(manager->source->clip, nullptr);  // one-shots leave the source's clip alone
}

TEST_F(AudioManagerTest, APlayerWithoutASourceLogsAndStillAsksForVibration) {
    manager->source = nullptr;
    platform::LogCapture log;
    manager->PlayAudio(btn);
    EXPECT_TRUE(log.Contains("no audio source"));
    EXPECT_TRUE(Shook(log));
    // A missing source must mean no playback at all, yet the vibration request is still made.
    EXPECT_TRUE(rec->records().empty());
}

TEST(aniState, CallRunsTheActionWhenSet) {
    game::aniState hook;
    hook.Call();  // nothing set: nothing happens
    int calls = 0;
    hook.AniCall = [&] { ++calls; };
    hook.Call();
    hook.Call();
    // The action stays set after it runs, so the second call runs it again.
    EXPECT_EQ(calls, 2);
}
