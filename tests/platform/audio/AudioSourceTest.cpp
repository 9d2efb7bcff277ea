/*
 * Plays clips through an AudioSource into a recording backend and checks the list of records it
 * leaves, with no sound device involved. The fixture installs the recorder first and then creates
 * the source under test, so nothing the source plays is missed. Frames() moves engine time on,
 * which ends voices whose clip has run out and passes changed volumes to those still sounding. The
 * last test covers registration, through which clips are loaded by path and sources are built from
 * scene data.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetTypes.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/AudioTestFiles.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/Time.h"

using platform::AudioClip;
using platform::AudioSource;
using Kind = platform::RecordingAudioBackend::Record::Kind;

namespace {

// At 100 samples per second in one channel, 0.5 s becomes 50 samples. The count is truncated, so
// lengths finer than 0.01 s are lost.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<AudioClip>(
        AudioClip::FromSamples(name, 100, 1, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.1f)));
}

class AudioSourceTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rec = &platform::AudioOutput::UseRecording();
        source = platform::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    // The engine goes first, so a voice stopped during its teardown still finds the recorder in
    // place. The recorder is dropped after that.
    void TearDown() override {
        EngineTest::TearDown();
        platform::AudioOutput::Use(nullptr);
    }
    // Both pointers are borrowed: the fixture frees neither the backend nor the component.
    platform::RecordingAudioBackend* rec = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayRecordsClipVolumeLoopAndTimeAndSoundsForTheClipsLength) {
    // Moves time and frame count off zero, so the checks on r.time and r.frame can't pass on
    // values that were never filled in.
    Frames(3);
    source->clip = Clip("Beep", 0.5f);
    source->volume = 0.25f;
    source->Play();
    auto plays = rec->Plays();
    ASSERT_EQ(plays.size(), 1u);
    const auto& r = plays[0];
    EXPECT_EQ(r.clip, "Beep");
    EXPECT_EQ(r.clipId, source->clip->GetInstanceID());
    EXPECT_FLOAT_EQ(r.volume, 0.25f);
    EXPECT_FALSE(r.loop);
    EXPECT_FALSE(r.oneShot);
    EXPECT_EQ(r.source, "Speaker");
    EXPECT_DOUBLE_EQ(r.time, platform::Time::time());
    EXPECT_EQ(r.frame, 3);

    EXPECT_TRUE(source->isPlaying());
    Frames(20);  // 0.33 s
    EXPECT_TRUE(source->isPlaying());
    // 35 frames in all, and 35 / 60 = 0.58 s.
    Frames(15);  // past 0.5 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    auto music = Clip("Music", 10);
    source->clip = music;
    source->loop = true;
    source->Play();
    auto click = Clip("Click", 1);
    // The source's own volume is untouched here, so the records show the scale passed in: 0.5,
    // then 1 when it is left out.
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click);
    EXPECT_EQ(source->clip, music);
    EXPECT_EQ(rec->PlayingCount(), 3);
    auto plays = rec->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[2].volume, 1.0f);
    // Had a one-shot cut off the music or the other shot, a Stop record would be here.
    for (const auto& r : rec->records()) EXPECT_NE(r.kind, Kind::Stop);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndStopEndsEveryVoice) {
    source->clip = Clip("Loop", 1);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("Shot", 5));
    source->Play();  // restart: the first voice stops, the one-shot goes on
    EXPECT_EQ(rec->PlayingCount(), 2);
    Frames(120);     // a loop outlives its clip's length
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec->PlayingCount(), 0);
    int stops = 0;
    // One stop from the restart and two from Stop(), for the loop and the one-shot. The shot lasts
    // 5 s, so it still sounds after the 2 s of frames above.
    for (const auto& r : rec->records()) stops += r.kind == Kind::Stop;
    EXPECT_EQ(stops, 3);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachSoundingVoicesNextFrame) {
    source->clip = Clip("Hum", 5);
    source->mute = true;
    source->Play();
    // A muted source still starts a voice, at volume 0, which is why unmuting can bring it back
    // halfway through the clip.
    EXPECT_FLOAT_EQ(rec->Plays()[0].volume, 0.0f);
    source->mute = false;
    source->volume = 3;  // out of range: full volume
    // mute and volume are plain fields, so a change is noticed when a frame runs, not when it is
    // assigned.
    Frames(1);
    ASSERT_EQ(rec->records().back().kind, Kind::Volume);
    EXPECT_FLOAT_EQ(rec->records().back().volume, 1.0f);
    std::size_t n = rec->records().size();
    Frames(2);
    EXPECT_EQ(rec->records().size(), n);  // nothing changed, nothing sent
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
    platform::LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    source->clip = Clip("Beep", 1);
    source->set_enabled(false);
    source->Play();
    // Enabled again before the object is made inactive, so the last refusal is due to the inactive
    // object alone.
    source->set_enabled(true);
    source->gameObject()->SetActive(false);
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(rec->records().empty());
    EXPECT_TRUE(log.Contains("no clip"));
    EXPECT_TRUE(log.Contains("inactive or disabled"));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsVoices) {
    source->clip = Clip("Loop", 1);
    source->loop = true;
    source->Play();
    // Disabling silences the voice at once; no frame runs before the check. The clip loops, so it
    // can't have ended by itself.
    source->set_enabled(false);
    EXPECT_EQ(rec->PlayingCount(), 0);
    source->set_enabled(true);
    source->Play();
    source->PlayOneShot(Clip("Shot", 5));
    platform::Destroy(source->gameObject());
    // Destruction is checked after a frame has run, and source must not be used from here on.
    Frames(1);
    EXPECT_EQ(rec->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, RegisteredForSceneDataAndAsAssetKinds) {
    platform::AudioSetup::Register();
    platform::AudioSetup::Register();  // twice is harmless

    const auto* kind = platform::AssetTypes::ForPath("sounds/Jump.wav");
    ASSERT_TRUE(kind);
    // A kind's loader returns the general asset type, so the cast also proves that an AudioClip
    // was made.
    auto asset = kind->load(audiotest::Wav({}, audiotest::Pcm16({1, 2})), "sounds/Jump.wav");
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Jump");
    ASSERT_TRUE(platform::AssetTypes::ForPath("music/Theme.ogg"));
    EXPECT_FALSE(kind->load("junk", "sounds/Bad.wav"));

    // nlohmann::json reads a brace list as an object when every element is a pair starting with a
    // string, and as an array otherwise. The extra braces around the single entry are what make
    // "objects" and "components" arrays.
    nlohmann::json doc = {{"objects",
                           {{{"name", "Music"},
                             {"components", {{{"type", "AudioSource"}, {"volume", 0.5}, {"loop", true}, {"mute", true}}}}}}}};
    platform::Scene store("store", "", -1, false);
    std::vector<platform::GameObject*> roots;
    std::string error;
    ASSERT_TRUE(platform::SceneData::Build(doc, "test", store, &roots, &error)) << error;
    auto* built = roots.at(0)->GetComponent<AudioSource>();
    ASSERT_TRUE(built);
    EXPECT_FLOAT_EQ(built->volume, 0.5f);
    EXPECT_TRUE(built->loop);
    EXPECT_TRUE(built->mute);
}
