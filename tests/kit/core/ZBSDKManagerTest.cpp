/*
 * Checks that the privacy page opens only once an address is configured, judged by the engine's
 * list of opened URLs. The address is a static field that outlives a test, so teardown clears it.
 */
#include <gtest/gtest.h>

#include "kit/core/ZBSDKManager.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"

using namespace platform;

namespace kit {
namespace {

class ZBSDKManagerTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        ZBStaticParams::PrivacyUrl.clear();
        EngineTest::TearDown();
    }
};

TEST_F(ZBSDKManagerTest, OpenPrivacyOpensOnlyAConfiguredAddress) {
    ZBSDKManager* kit = ZBSDKManager::Instance();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->gameObject()->name(), "ZBSDKManager");

    kit->OpenPrivacy();  // nothing configured yet
    EXPECT_TRUE(Application::openedURLs().empty());

    ZBStaticParams::PrivacyUrl = "https://example.com/privacy";
    ZBSDKManager::Instance()->OpenPrivacy();
    // ASSERT, because the next line reads element 0. A size of one also shows that the call
    // without an address added nothing.
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_EQ(Application::openedURLs()[0], "https://example.com/privacy");
}

}  // namespace
}  // namespace kit
