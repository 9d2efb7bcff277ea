#include <gtest/gtest.h>

#include <fstream>

#include "platform/net/TempDir.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Application.h"
#include "platform/services/HostStandIn.h"
#include "platform/storage/StorageTestUtil.h"

using namespace platform;

namespace {

const std::string kCertFile = std::string(TL_SOURCE_DIR) + "/data/kit-lab/debug-cert.pem";

class HostStandInTest : public ::testing::Test {
protected:
    HostOptions Options(const std::string& host) {
        std::string error;
        auto s = ServiceSettings::Parse(R"({"host": )" + host + "}", std::string(TL_SOURCE_DIR) + "/data/kit-lab", &error);
        EXPECT_TRUE(s) << error;
        auto o = HostOptions::FromSettings(*s, &error);
        EXPECT_TRUE(o) << error;
        return o ? *o : HostOptions{};
    }
    testing_support::TempDir dir_;
    storage_test::StorageRoot storage_{dir_.Path() / "save"};
    CallRecorder recorder_;
};

TEST_F(HostStandInTest, RecordsEveryCallInOrderWithItsArgumentsAndTime) {
    HostStandIn host(Options(R"({"bundleId": "com.example.app"})"), recorder_);
    recorder_.SetTime(1.5);
    EXPECT_EQ(host.GetBundleId().value, "com.example.app");
    EXPECT_TRUE(host.ShowToast("hello").ok());
    recorder_.SetTime(2.25);
    EXPECT_TRUE(host.Shake(3, 0.5f).ok());
    EXPECT_EQ(host.IsGrantedNotificationPermission().value, false);
    EXPECT_TRUE(host.ShowNative({1, 2, 300, 100}, "Main Camera", "home").ok());

    EXPECT_EQ(recorder_.ToJson(), nlohmann::json::parse(R"([
        {"client": "host", "call": "GetBundleId", "args": [], "t": 1.5},
        {"client": "host", "call": "ShowToast", "args": ["hello"], "t": 1.5},
        {"client": "host", "call": "Shake", "args": [3, 0.5], "t": 2.25},
        {"client": "host", "call": "IsGrantedNotificationPermission", "args": [], "t": 2.25},
        {"client": "host", "call": "ShowNative", "args": [[1.0, 2.0, 300.0, 100.0], "Main Camera", "home"], "t": 2.25}
    ])"));
}

TEST_F(HostStandInTest, InjectedFailuresAnswerThroughTheFailurePathAndAreStillRecorded) {
    HostStandIn host(
        Options(R"({"fail": {"GetBundleId": "no activity", "ShowToast": {"message": "busy", "times": 1}}})"), recorder_);
    auto bundle = host.GetBundleId();
    EXPECT_FALSE(bundle.ok());
    EXPECT_EQ(bundle.error, "no activity");
    EXPECT_EQ(host.ShowToast("a").error, "busy");
    EXPECT_TRUE(host.ShowToast("b").ok());
    EXPECT_EQ(recorder_.Count("host", "GetBundleId"), 1u);
    EXPECT_EQ(recorder_.Count("host", "ShowToast"), 2u);
}

TEST_F(HostStandInTest, BundleIdDefaultsToTheApplicationsIdentifier) {
    HostStandIn host(HostOptions{}, recorder_);
    EXPECT_EQ(host.GetBundleId().value, Application::identifier());
}

TEST_F(HostStandInTest, DeviceIdIsGeneratedOnceAndKeptInThePreferences) {
    std::string first;
    {
        HostStandIn host(HostOptions{}, recorder_);
        first = host.GetDeviceId().ValueOr("");
        EXPECT_EQ(first.size(), 36u);
        EXPECT_EQ(host.GetDeviceId().value, first);
    }
    PlayerPrefs::Reload();  // a restart reads the stored file
    HostStandIn again(HostOptions{}, recorder_);
    EXPECT_EQ(again.GetDeviceId().value, first);

    StorageFolder::SetRoot(dir_ / "other-install");
    PlayerPrefs::Reload();
    EXPECT_NE(again.GetDeviceId().value, first);
}

TEST_F(HostStandInTest, CertificatesFromHexAndPemFilesInOrder) {
    HostStandIn host(Options(R"({"certificates": [{"hex": "0a:FF:00"}, {"pem": "debug-cert.pem"}]})"), recorder_);
    auto certs = host.GetSigningCertificates(Application::identifier(), true);
    ASSERT_TRUE(certs.ok()) << certs.error;
    ASSERT_EQ(certs.value->size(), 2u);
    EXPECT_EQ((*certs.value)[0], std::string("\x0a\xff\x00", 3));
    // The PEM's DER bytes: the same SHA-1 as `openssl x509 -fingerprint -sha1` gives.
    EXPECT_EQ(Crypto::Sha1Hex((*certs.value)[1]), "fb8d5c5a442062d718a0b98d49fc71581463b77f");

    auto other = host.GetSigningCertificates("com.other.app", true);
    EXPECT_FALSE(other.ok());
}

TEST(HostOptions, ParsePemRefusesDamagedBlocks) {
    std::string error;
    EXPECT_FALSE(HostOptions::ParsePem("no certificate here", &error));
    EXPECT_FALSE(HostOptions::ParsePem("-----BEGIN CERTIFICATE-----\nAAAA\n", &error));
    EXPECT_FALSE(HostOptions::ParsePem("-----BEGIN CERTIFICATE-----\n!!!!\n-----END CERTIFICATE-----\n", &error));
    auto two = HostOptions::ParsePem(
        "-----BEGIN CERTIFICATE-----\nAAEC\n-----END CERTIFICATE-----\n"
        "-----BEGIN CERTIFICATE-----\nAwQF\n-----END CERTIFICATE-----\n",
        &error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(*two, (std::vector<std::string>{std::string("\x00\x01\x02", 3), "\x03\x04\x05"}));
}

}  // namespace
