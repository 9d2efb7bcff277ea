/*
 * Checks hex conversion in both directions and the rejection of text that is not hex.
 */
#include "kit/core/ZBConvertUtils.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(ZBConvertUtils, HexBothWays) {
    // The explicit length builds the string from exactly two bytes.
    const std::string bytes("\x0a\xff", 2);
    EXPECT_EQ(ZBConvertUtils::BytesToHexString(bytes, false), "0aff");
    EXPECT_EQ(ZBConvertUtils::BytesToHexString(bytes, true), "0AFF");
    EXPECT_EQ(ZBConvertUtils::BytesToHexString("", true), "");
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes("0aff"), bytes);
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes("0AFF"), bytes);
    // "aff" is read as "0aff", giving the bytes 0a and ff.
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes("aff"), bytes);  // odd length: a '0' in front
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes("   "), "");
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes(""), "");
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Round trip over the 256 byte values, including zero and those above 127, where a signed char
    // could go wrong.
    EXPECT_EQ(ZBConvertUtils::HexStringToBytes(ZBConvertUtils::BytesToHexString(all, false)), all);
}

TEST(ZBConvertUtils, NonHexIsAnInvalidArgument) {
    // Space inside the digits is refused, although blank text alone converts to empty bytes.
    for (const char* bad : {"0g", "zz", "0a ff", "-1"}) EXPECT_THROW(ZBConvertUtils::HexStringToBytes(bad), std::invalid_argument) << bad;
    // Stricter than HexStringToBytes, which takes lower-case digits as well.
    EXPECT_THROW(ZBConvertUtils::HexToDec('a'), std::invalid_argument);  // upper case only
    EXPECT_EQ(ZBConvertUtils::HexToDec('F'), 15);
    EXPECT_TRUE(ZBConvertUtils::IsSpace(" \t\n"));
    EXPECT_FALSE(ZBConvertUtils::IsSpace(" x "));
}

}  // namespace
}  // namespace kit
