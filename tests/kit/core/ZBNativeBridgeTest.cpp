#include <gtest/gtest.h>

#include "kit/core/ZBNativeCallback.h"
#include "kit/core/ZBNativeInterface.h"
#include "platform/core/Log.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/Services.h"

using namespace platform;

namespace kit {
namespace {

// Uses a plain test base without the engine fixture; the host is installed by hand, with default
// options that tests adjust through host_.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services::Reset();
        auto host = std::make_unique<HostStandIn>(HostOptions{}, Services::Recorder());
        // The raw pointer is taken before ownership moves to Services. It is borrowed and must not
        // be used after the Reset in TearDown.
        host_ = host.get();
        Services::SetHost(std::move(host));
    }
    void TearDown() override {
        Services::Reset();
        ZBNativeCallback::Clear();
    }
    HostStandIn* host_ = nullptr;
};

TEST_F(NativeBridgeTest, InstanceIsMadeOnceOnNoEngineObject) {
    IZBNative* bridge = ZBNativeInterface::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(ZBNativeInterface::Instance(), bridge);
}

// Every operation reaches the host with its arguments, and answers what the host answers.
TEST_F(NativeBridgeTest, OperationsPassToTheHostInOrder) {
    // Options are set before the calls so that the answers differ from the host's defaults, which
    // shows that they really come from the host.
    host_->options().bundleId = "com.example.kit";
    host_->options().nativeReady = true;
    IZBNative* bridge = ZBNativeInterface::Instance();
    EXPECT_EQ(bridge->GetBundleId(), "com.example.kit");
    bridge->ShowToast("saved");
    bridge->Shake(2, 0.75f);
    bridge->NativeReview();
    bridge->ShowLoadingView(5);
    bridge->HideLoadingView();
    EXPECT_FALSE(bridge->H5AdsReady());
    EXPECT_EQ(bridge->GetCurrentAdRevenue(), 0.0);
    EXPECT_TRUE(bridge->IsNativeAdReady());
    bridge->ShowNative({10, 20, 300, 150}, nullptr, "level_end");
    EXPECT_FALSE(bridge->IsGrantedNotificationPermission());
    bridge->ReqNotificationPermission();

    std::vector<std::string> calls;
    for (const auto& c : Services::Recorder().Calls()) calls.push_back(c.call);
    // Compares the whole list, so an extra, missing or reordered host call fails. The indexes 2
    // and 9 below point to Shake and ShowNative in it.
    EXPECT_EQ(calls, (std::vector<std::string>{"GetBundleId", "ShowToast", "Shake", "NativeReview", "ShowLoadingView",
                                               "HideLoadingView", "H5AdsReady", "GetCurrentAdRevenue",
                                               "IsNativeAdReady", "ShowNative", "IsGrantedNotificationPermission",
                                               "ReqNotificationPermission"}));
    // 0.75 has an exact float form, so the 0.75f that was passed equals the parsed double; a value
    // such as 0.1 would not.
    EXPECT_EQ(Services::Recorder().Calls()[2].args, nlohmann::json::parse("[2, 0.75]"));
    // The rectangle arrives as one array of reals, and the null second argument is recorded as
    // empty text.
    EXPECT_EQ(Services::Recorder().Calls()[9].args, nlohmann::json::parse(R"([[10.0, 20.0, 300.0, 150.0], "", "level_end"])"));
}

TEST_F(NativeBridgeTest, AFailingHostCallIsLoggedAndAnswersEmpty) {
    // A failed call must not stop the caller: the getter answers empty text, ShowToast simply
    // returns, and the log names the operation and the reason.
    host_->options().failures.Set("GetBundleId", "no activity");
    host_->options().failures.Set("ShowToast", "no window");
    LogCapture log;
    IZBNative* bridge = ZBNativeInterface::Instance();
    EXPECT_EQ(bridge->GetBundleId(), "");
    bridge->ShowToast("hi");
    EXPECT_TRUE(log.Contains("GetBundleId failed on the host: no activity"));
    EXPECT_TRUE(log.Contains("ShowToast failed on the host: no window"));
}

TEST_F(NativeBridgeTest, DeviceIdStaysTheSame) {
    const std::string id = ZBNativeInterface::Instance()->GetDeviceID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(ZBNativeInterface::Instance()->GetDeviceID(), id);
}

// Runs without the fixture, so it clears the static table itself at the end. EXPECT checks do not
// leave the test, so that call is reached even when one fails.
TEST(ZBNativeCallback, RegisterAndUnregisterByCode) {
    std::vector<std::string> got;
    // The actions are kept in variables because unregistering is given the same action object that
    // was registered.
    auto first = ZBNativeCallback::MakeAction([&](const std::string& s) { got.push_back("first:" + s); });
    auto second = ZBNativeCallback::MakeAction([&](const std::string& s) { got.push_back("second:" + s); });
    ZBNativeCallback::RegisterAction(7, first);
    ZBNativeCallback::RegisterAction(7, second);
    // Duplicates are kept: the same action registered twice runs twice, in order of registration.
    ZBNativeCallback::RegisterAction(7, first);
    EXPECT_TRUE(ZBNativeCallback::Dispatch(7, "a"));
    EXPECT_EQ(got, (std::vector<std::string>{"first:a", "second:a", "first:a"}));

    got.clear();
    // From first, second, first this leaves first, second. Removing the earliest match would leave
    // second, first, and the order checked below would differ.
    ZBNativeCallback::UnRegisterAction(7, first);  // the last occurrence goes
    ZBNativeCallback::Dispatch(7, "b");
    EXPECT_EQ(got, (std::vector<std::string>{"first:b", "second:b"}));

    ZBNativeCallback::UnRegisterAction(7, first);
    ZBNativeCallback::UnRegisterAction(7, second);
    // Dispatch reports whether an action ran, which is not the same as the code being known: code
    // 7 has an entry but no actions left.
    EXPECT_FALSE(ZBNativeCallback::Dispatch(7, "c"));
    EXPECT_TRUE(ZBNativeCallback::HasEntry(7));  // the code keeps its empty entry

    ZBNativeCallback::UnRegisterAction(99, first);  // unknown code: nothing
    EXPECT_FALSE(ZBNativeCallback::HasEntry(99));
    ZBNativeCallback::Clear();
}

}  // namespace
}  // namespace kit
