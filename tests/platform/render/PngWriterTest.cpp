/*
 * Checks PngWriter by decoding its output with the separate reader in PngImage, so that a mistake
 * in the writer is not hidden by a matching one in the reader. Encode is tested in memory, and
 * WriteFile through a temporary folder. Refusal shows as an empty string from Encode and as false
 * from WriteFile.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/storage/AtomicFile.h"
#include "platform/net/TempDir.h"
#include "platform/render/PngTestReader.h"

using platform::PngWriter;

TEST(PngWriter, EncodesPixelsThatAReaderGetsBackExactly) {
    // 3x2 with distinct bytes in every channel, alpha included, so swapped
    // channels, rows or a dropped row filter byte all show.
    const std::vector<std::uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,  255, 0,
                                            1,   2,  3,  4,   10, 20,  30, 40,  250, 251, 252, 253};
    const std::string png = PngWriter::Encode(rgba, 3, 2);
    const auto img = rendertest::PngImage::Decode(png);
    ASSERT_TRUE(img.error.empty()) << img.error;
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.rgba, rgba);
}

TEST(PngWriter, RefusesSizesThatDoNotMatchThePixels) {
    // 16 bytes are four pixels. The size -1 by -4 also multiplies to four, so comparing the
    // product alone would let it through.
    const std::vector<std::uint8_t> four(4 * 4, 7);
    struct Case {
        int w, h;
    } cases[] = {{0, 4}, {4, 0}, {-1, -4}, {3, 1}, {4, 2}};  // last two: buffer too big, too small
    for (const Case& c : cases) EXPECT_TRUE(PngWriter::Encode(four, c.w, c.h).empty()) << c.w << "x" << c.h;
    // The same buffer with its right size must encode, which shows that the refusals above come
    // from the sizes.
    EXPECT_FALSE(PngWriter::Encode(four, 2, 2).empty());
}

TEST(PngWriter, WritesTheFileAndReportsAFolderThatIsNotThere) {
    testing_support::TempDir dir;
    const std::vector<std::uint8_t> px = {9, 8, 7, 6};
    ASSERT_TRUE(PngWriter::WriteFile(dir / "shot.png", px, 1, 1));
    auto bytes = platform::AtomicFile::ReadFile(dir / "shot.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(rendertest::PngImage::Decode(*bytes).rgba, px);

    platform::LogCapture log;
    // The folder "missing" was never created, so the write must fail and leave a log message.
    EXPECT_FALSE(PngWriter::WriteFile(dir / "missing/shot.png", px, 1, 1));
    EXPECT_TRUE(log.Contains("screenshot not written"));
    // An empty buffer does agree with 0 by 0, yet an image without pixels is still refused.
    EXPECT_FALSE(PngWriter::WriteFile(dir / "empty.png", {}, 0, 0));
}
