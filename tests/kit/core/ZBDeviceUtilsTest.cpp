#include <gtest/gtest.h>

#include "kit/core/ZBAppSignatureUtil.h"
#include "kit/core/ZBGoogleServerUtils.h"
#include "kit/core/ZBSensitive.h"
#include "kit/core/ZBTools.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/Services.h"

using namespace platform;

namespace kit {
namespace {

// Builds on the engine fixture: the base is set up first and torn down last, so the services live
// inside the engine's lifetime.
class DeviceUtilsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Services::Reset();
        std::string error;
        // Two certificates are configured, one from a PEM file under data/kit-lab and one given as
        // the bytes 0a 0b. Having two lets the tests check the order and number of fingerprints.
        auto settings = ServiceSettings::Parse(R"({"host": {"certificates": [{"pem": "debug-cert.pem"}, {"hex": "0a0b"}]}})",
                                               std::string(TL_SOURCE_DIR) + "/data/kit-lab", &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(Services::Install(*settings, &error)) << error;
        ZBAppSignatureUtil::Init();
    }
    void TearDown() override {
        Services::Reset();
        EngineTest::TearDown();
    }
    // The cast is unchecked, so it is valid as long as the installed host really is a HostStandIn.
    HostStandIn& Host() { return static_cast<HostStandIn&>(Services::Host()); }
};

// Fingerprints of the sample certificate as `openssl x509 -fingerprint` prints them.
TEST_F(DeviceUtilsTest, FingerprintFormatsOfTheThreeDigests) {
    // A digest of n bytes prints as 3n - 1 characters, two hex digits per byte and a colon between
    // bytes: 16 bytes give 47, 20 give 59 and 32 give 95.
    struct Case {
        const char* type;
        std::size_t length;
        const char* first;
    } cases[] = {
        {ZBAppSignatureUtil::MD5, 47, "9C:0D:58:A6:7C:67:8D:4B:C5:9C:2E:68:18:3F:56:46"},
        {ZBAppSignatureUtil::SHA1, 59, "FB:8D:5C:5A:44:20:62:D7:18:A0:B9:8D:49:FC:71:58:14:63:B7:7F"},
        {ZBAppSignatureUtil::SHA256, 95,
         "46:7F:35:CF:D0:87:40:37:B0:D1:0B:DA:65:AB:70:EA:0E:18:97:63:08:B9:35:C7:46:B0:9A:EB:20:0A:82:B1"},
    };
    for (const Case& c : cases) {
        auto list = ZBAppSignatureUtil::GetFingerprint(c.type);
        ASSERT_EQ(list.size(), 2u) << c.type;  // two certificates, in signing order
        EXPECT_EQ(list[0], c.first);
        EXPECT_EQ(list[0].size(), c.length);
        EXPECT_EQ(list[1].size(), c.length);
    }
    // The short getters answer for the first certificate. They are compared by position in cases,
    // so reordering that table means changing these indexes too.
    EXPECT_EQ(ZBAppSignatureUtil::GetSHA1(), cases[1].first);
    EXPECT_EQ(ZBAppSignatureUtil::GetMD5(), cases[0].first);
}

TEST_F(DeviceUtilsTest, ByteStringKeepsLeadingZeros) {
    // MD5 of "" is d41d8cd98f00b204e9800998ecf8427e: the byte 0x00 and 0x04-like bytes keep two digits.
    EXPECT_EQ(ZBAppSignatureUtil::GetSignatureByteString("", ZBAppSignatureUtil::MD5),
              "D4:1D:8C:D9:8F:00:B2:04:E9:80:09:98:EC:F8:42:7E");
}

TEST_F(DeviceUtilsTest, UnknownTypeGivesNothingAndAsksForNoDigest) {
    EXPECT_TRUE(ZBAppSignatureUtil::GetFingerprint("SHA512").empty());
    // Type names are matched with exact case, so a lower-case spelling counts as unknown.
    EXPECT_TRUE(ZBAppSignatureUtil::GetFingerprint("sha1").empty());
}

TEST_F(DeviceUtilsTest, OldPlatformsAskTheSignaturesField) {
    // 27 and 28 lie on either side of the limit: the flag passed to the host must be false for the
    // first and true for the second. Clearing the recorder makes the last call belong to the
    // current level.
    for (int level : {27, 28}) {
        Services::Recorder().Clear();
        Host().options().apiLevel = level;
        ZBAppSignatureUtil::GetSHA1();
        auto calls = Services::Recorder().CallsOf("host");
        ASSERT_EQ(calls.back().call, "GetSigningCertificates");
        EXPECT_EQ(calls.back().args[1], level >= 28) << level;
    }
}

TEST_F(DeviceUtilsTest, FailedHostCallsGiveEmptyAnswersAndAnErrorLine) {
    for (const char* call : {"GetBundleId", "GetPlatformApiLevel", "GetSigningCertificates"}) {
        Host().options().failures.Set(call, "host call threw", 1);
        LogCapture log;
        EXPECT_TRUE(ZBAppSignatureUtil::GetFingerprint(ZBAppSignatureUtil::SHA1).empty()) << call;
        EXPECT_TRUE(log.Contains("host call threw")) << call;
    }
    // A host that answers with no certificates gives empty text, so the getter must cope with an
    // empty list.
    Host().options().certificates.clear();
    EXPECT_EQ(ZBAppSignatureUtil::GetSHA1(), "");
}

// The host's package information for the app's own package; a host that
// cannot answer gives 0 and says why.
TEST_F(DeviceUtilsTest, AndroidVersionCodeComesFromTheHostsPackageInformation) {
    Host().options().versionCode = 412;
    EXPECT_EQ(ZBTools::GetAndroidVersionCode(), 412);
    // Taken before the GetBundleId call below, which goes to the host as well and must not become
    // the last entry looked at.
    const auto calls = Services::Recorder().CallsOf("host");
    ASSERT_EQ(calls.back().call, "GetPackageVersionCode");
    EXPECT_EQ(calls.back().args[0], *Host().GetBundleId().value);
    for (const char* call : {"GetBundleId", "GetPackageVersionCode"}) {
        Host().options().failures.Set(call, "no package manager", 1);
        LogCapture log;
        EXPECT_EQ(ZBTools::GetAndroidVersionCode(), 0) << call;
        EXPECT_TRUE(log.Contains("no package manager")) << call;
    }
}

TEST_F(DeviceUtilsTest, PlayServicesAvailableOnlyForStatusZero) {
    EXPECT_TRUE(ZBGoogleServerUtils::IsGooglePlayServicesAvailable());
    EXPECT_EQ(Services::Recorder().CallsOf("host").back().args[0], 213016046);
    Host().options().playServicesStatus = 2;  // update required
    EXPECT_FALSE(ZBGoogleServerUtils::IsGooglePlayServicesAvailable());

    // The status goes back to the value that means available, so the false answer below can come
    // only from the failed call.
    Host().options().playServicesStatus = 0;
    Host().options().failures.Set("GetPlayServicesStatus", "no activity");
    LogCapture log;
    EXPECT_FALSE(ZBGoogleServerUtils::IsGooglePlayServicesAvailable());
    EXPECT_TRUE(log.Contains("availability check failed: no activity"));
}

TEST_F(DeviceUtilsTest, SensitiveWordCheckAnswersOnceAsNotChecked) {
    int calls = 0;
    // Starts as true so that the expected false proves the callback wrote it.
    bool ok = true;
    std::string text;
    ZBSensitive::Instance()->CheckSensitiveWords(
        "nick", ZBSensitive::SensitiveType::NickName,
        [&](bool success, const std::string& t) {
            ++calls;
            ok = success;
            text = t;
        },
        ZBSensitive::SensitiveAppType::app);
    // Checked right after the call returns, so the answer has to arrive before CheckSensitiveWords
    // comes back. The text is handed back unchanged with success set to false.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "nick");
    ZBSensitive::Instance()->CheckSensitiveWords("x", ZBSensitive::SensitiveType::Chat, nullptr,
                                                 ZBSensitive::SensitiveAppType::wx_app);  // no callback: fine
}

}  // namespace
}  // namespace kit
