/*
 * Drives the SDL mixer backend through its dummy driver, covering voices that play and a clip that
 * can't be decoded. Play returns a voice id that the other calls take, and 0 stands for no voice.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/audio/AudioTestFiles.h"
#include "platform/core/Log.h"

using platform::AudioClip;
using platform::AudioPlay;
using platform::SdlMixerAudioBackend;

// The mixer on SDL's dummy driver: real decoding and voices, no sound card.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlMixerAudioBackend::Open("dummy");
        // Skipping in SetUp also keeps the test body from running, so the tests use backend
        // without a null check.
        if (!backend) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    // Goes away with the fixture, which lets the next test open the device again.
    std::unique_ptr<SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, PlaysDecodesAndStopsVoices) {
    // Long enough that the voices can't run out before the checks below.
    std::vector<std::int16_t> tone(8000 * 2, 1000);  // 2 s at 8 kHz
    auto wav = platform::AudioClipLoader::LoadWav(audiotest::Wav({}, audiotest::Pcm16(tone)), "Tone");
    ASSERT_TRUE(wav);
    auto gen = std::make_shared<AudioClip>(AudioClip::FromSamples("Gen", 8000, 1, std::vector<float>(16000, 0.2f)));

    auto a = backend->Play(AudioPlay{wav, 1, false, false, "t"});
    auto b = backend->Play(AudioPlay{wav, 0.5f, true, true, "t"});
    auto c = backend->Play(AudioPlay{gen, 1, false, true, "t"});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_TRUE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->SetVolume(b, 0.1f);
    backend->Stop(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->Stop(a);  // again: nothing
}

TEST_F(SdlMixerAudioBackendTest, AnUndecodableClipPlaysNothingAndIsLogged) {
    // The info describes a plausible WAV clip but the bytes are junk and there are no samples, so
    // the failure comes at Play and not at construction.
    auto bad = std::make_shared<AudioClip>("Bad", AudioClip::Info{AudioClip::Format::Wav, 8000, 1, 10, false},
                                           std::string("RIFF----WAVEjunk"), std::vector<float>{});
    platform::LogCapture log;
    EXPECT_EQ(backend->Play(AudioPlay{bad, 1, false, false, "t"}), 0u);
    EXPECT_TRUE(log.Contains("could not be decoded"));
    EXPECT_FALSE(platform::SdlMixerAudioBackend::Open("dummy"));  // one open device at a time
}
