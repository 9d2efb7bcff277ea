/*
 * Feeds sound files built in memory to AudioClipLoader and checks the clip or the refusal that
 * comes back. WAV data is decoded to float samples on loading, while Ogg data stays encoded and
 * only its layout and length are read. LoadWav and LoadOgg report a refusal through an error
 * string; Load, which picks between them by extension, reports it to the log. The last test runs
 * the same path over real sound files from the source tree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/audio/AudioClipLoader.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioTestFiles.h"

using namespace audiotest;
using platform::AudioClip;
using platform::AudioClipLoader;

namespace {

// Binary mode keeps the bytes untranslated on every platform. A file that can't be opened gives an
// empty string, which the loader then refuses, so a missing file shows up as a missing clip.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(AudioClipLoader, DecodesEachPcmLayoutToTheSameSamples) {
    // Full scale positive, zero and full scale negative in each sample size.
    struct Case {
        // The raw strings in the table are given explicit lengths because they contain zero bytes,
        // where a plain C string would end.
        const char* what;
        WavLayout layout;
        std::string data;
    };
    const Case cases[] = {
        {"8-bit", {.bits = 8}, std::string("\xFF\x80\x00", 3)},
        {"16-bit", {.bits = 16}, Pcm16({32767, 0, -32768})},
        {"24-bit", {.bits = 24}, std::string("\xFF\xFF\x7F\x00\x00\x00\x00\x00\x80", 9)},
        {"32-bit", {.bits = 32}, std::string("\xFF\xFF\xFF\x7F\x00\x00\x00\x00\x00\x00\x00\x80", 12)},
        {"float", {.format = 3, .bits = 32}, std::string("\x00\x00\x80\x3F\x00\x00\x00\x00\x00\x00\x80\xBF", 12)},
        {"extensible", {.format = 0xFFFE, .bits = 16, .subFormat = 1}, Pcm16({32767, 0, -32768})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClipLoader::LoadWav(Wav(c.layout, c.data), "Tone", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "Tone");
        EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->channels(), 1);
        ASSERT_EQ(clip->frames(), 3);
        ASSERT_TRUE(clip->decoded());
        // The positive peak falls just short of 1 in integer formats: 32767 / 32768 is 0.99997,
        // and 8-bit 255 is 127 steps above the midpoint 128, so 127 / 128 = 0.992. The negative
        // peak has a full step more and is exactly -1.
        EXPECT_NEAR(clip->samples()[0], 1.0f, 0.01f);
        EXPECT_FLOAT_EQ(clip->samples()[1], 0.0f);
        EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
    }
}

TEST(AudioClipLoader, LengthFollowsFramesChannelsAndRate) {
    // Twelve samples in two channels make 6 frames, and 6 frames at 4 per second last 1.5 s.
    // samples() holds both channels, so its size stays 12.
    WavLayout stereo{.channels = 2, .rate = 4, .bits = 16};
    auto clip = AudioClipLoader::LoadWav(Wav(stereo, Pcm16(std::vector<std::int16_t>(12, 5))), "S");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 6);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->samples().size(), 12u);
}

TEST(AudioClipLoader, OddChunksAreSkippedAndACutDataChunkKeepsWholeFrames) {
    // An odd-sized chunk is padded to even; the data chunk claims 100 bytes but
    // the file ends after 7, which holds three whole 16-bit frames.
    WavLayout layout{.extraChunkBeforeData = std::string("LIST\x03\x00\x00\x00xyz\x00", 12), .claimedDataSize = 100};
    // The LIST chunk states 3 bytes but takes 8 + 3 + 1 = 12 in the file. A reader that ignored
    // the pad byte would look for the next chunk one byte early and never see "data".
    auto clip = AudioClipLoader::LoadWav(Wav(layout, Pcm16({1, 2, 3}) + "x"), "Cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 3);
}

TEST(AudioClipLoader, RefusesFilesItCannotRead) {
    // The reason is a fragment the message must contain, so a file refused for some other cause
    // still fails the test.
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const std::string pcm = Pcm16({1, 2});
    // Each entry breaks one thing in an otherwise readable file, apart from the empty one. The
    // block size case states 1 * 16 / 8 + 2 = 4 bytes per frame instead of 2. The cut at 24 bytes
    // leaves the 12-byte RIFF header, the 8-byte chunk header and 4 of the 16 format bytes.
    const Case cases[] = {
        {"empty", "", "RIFF"},
        {"not RIFF", "RIFX" + Wav({}, pcm).substr(4), "RIFF"},
        {"no fmt", Wav({.withFmt = false}, pcm), "fmt"},
        {"no data", Wav({.withData = false}, pcm), "data"},
        {"ADPCM", Wav({.format = 2, .bits = 4}, pcm), "encoding"},
        {"12-bit", Wav({.bits = 12}, pcm), "sample size"},
        {"no channels", Wav({.channels = 0}, pcm), "channel"},
        {"no rate", Wav({.rate = 0}, pcm), "rate"},
        {"lying block size", Wav({.blockAlignDelta = 2}, pcm), "block"},
        {"cut fmt chunk", Wav({}, pcm).substr(0, 24), "fmt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClipLoader::LoadWav(c.bytes, "Bad", &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipLoader, OggGivesLayoutAndLengthFromTheLastGranule) {
    std::string error;
    // The last page ends at frame 88200, and 88200 / 44100 gives 2 s without decoding any audio.
    auto clip = AudioClipLoader::LoadOgg(Ogg(2, 44100, 88200), "Music", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_FALSE(clip->decoded());
    EXPECT_FALSE(clip->encoded().empty());
}

TEST(AudioClipLoader, OggCutMidPageKeepsTheLastCompletePage) {
    std::string whole = Ogg(1, 1000, 3000);
    // Ten bytes are missing from the last page's 100-byte body. Its header is intact and claims
    // 3000 frames, so a reader that trusted headers alone would answer 3 s.
    auto clip = AudioClipLoader::LoadOgg(whole.substr(0, whole.size() - 10), "Cut");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);  // the page before the cut one ends at 1500 frames
}

TEST(AudioClipLoader, OggRefusesOtherStreams) {
    std::string error;
    EXPECT_FALSE(AudioClipLoader::LoadOgg("not ogg at all, not even close....", "X", &error));
    EXPECT_NE(error.find("Ogg"), std::string::npos);
    // A well-formed Ogg page whose first packet belongs to another codec, so the refusal has to
    // come from the packet and not from the page.
    std::string opus = OggPage(0x02, 0, 1, 0, "OpusHead" + std::string(30, '\0'));
    EXPECT_FALSE(AudioClipLoader::LoadOgg(opus, "X", &error));
    EXPECT_NE(error.find("Vorbis"), std::string::npos);
    // A rate of zero leaves no way to turn frames into seconds.
    std::string badRate = OggPage(0x02, 0, 1, 0, VorbisIdHeader(1, 0));
    EXPECT_FALSE(AudioClipLoader::LoadOgg(badRate, "X", &error));
}

TEST(AudioClipLoader, LoadPicksTheKindByExtensionAndNamesTheClipByAddress) {
    auto wav = AudioClipLoader::Load(Wav({}, Pcm16({1})), "sounds/Jump.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->name(), "Jump");
    // The upper-case extension shows that the match ignores case. The name is the last path part
    // without its extension.
    auto ogg = AudioClipLoader::Load(Ogg(1, 8000, 8000), "music/Theme.OGG");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->name(), "Theme");

    platform::LogCapture log;
    EXPECT_FALSE(AudioClipLoader::Load("junk", "sounds/Broken.wav"));
    // Valid WAV bytes under an extension the loader doesn't handle: the path decides, not the
    // content.
    EXPECT_FALSE(AudioClipLoader::Load(Wav({}, Pcm16({1})), "sounds/Jump.mp3"));
    EXPECT_TRUE(log.Contains("sounds/Broken.wav"));
}

TEST(AudioClipLoader, ReadsTheGamesSounds) {
    for (const char* name : {"BtnClick", "BtnClose", "Toast", "Jump", "Goal", "Trap", "AddCash", "Bgm"}) {
        SCOPED_TRACE(name);
        // One string serves as file path and as address, so the clip's name must come out equal to
        // the bare file name. Renaming a sound in data/res/sounds means changing the list above as
        // well.
        std::string path = std::string(TL_SOURCE_DIR) + "/data/res/sounds/" + name + ".wav";
        auto clip = AudioClipLoader::Load(ReadFile(path), path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 10.0f);
    }
}
