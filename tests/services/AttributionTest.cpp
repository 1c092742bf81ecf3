// The attribution and ad-analytics front ends over their SDK stand-ins.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/sdk/ScriptedAdAnalytics.h"
#include "platform/sdk/ScriptedAttribution.h"
#include "services/push/AdAnalyticsWrapper.h"
#include "services/push/TarvexAttribution.h"
#include "support/CapturedLog.h"

using platform::NetworkReachability;
using Tarvex::AdAnalyticsWrapper;
using Tarvex::TarvexAttribution;

namespace {

constexpr const char* KEY = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

struct AttributionRun : ::testing::Test {
    engine::World world;
    platform::VirtualClock clock;
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};
    platform::ScriptedAttribution sdk{clock};
    TarvexAttribution* attribution = nullptr;

    AttributionRun() {
        attribution = TarvexAttribution::Instance();
        attribution->SetServices({&sdk, &device, KEY});
    }
    void PauseAndResume() {
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
    }
};

}  // namespace

TEST_F(AttributionRun, ConnectsWhileOnlineAtInitAndOnEveryResume) {
    device.SetReachability(NetworkReachability::NOT_REACHABLE);
    attribution->Init();
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 0) << "offline: nothing";
    EXPECT_FALSE(attribution->IsSubscribed());

    device.SetReachability(NetworkReachability::VIA_CARRIER);
    attribution->Init();
    EXPECT_EQ(sdk.ConnectCount(), 1);
    EXPECT_EQ(sdk.Journal().Last("Connect")->detail, KEY);
    EXPECT_TRUE(attribution->IsSubscribed());

    world.SetApplicationPaused(true);
    EXPECT_EQ(sdk.ConnectCount(), 1) << "a pause does not connect";
    world.SetApplicationPaused(false);
    EXPECT_EQ(sdk.ConnectCount(), 2);
    device.SetReachability(NetworkReachability::NOT_REACHABLE);
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 2);
}

TEST_F(AttributionRun, ABuildWithoutAKeyConnectsNothing) {
    attribution->SetServices({&sdk, &device, ""});
    CapturedLog log;
    attribution->Init();
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 0);
    EXPECT_TRUE(log.Contains(TarvexAttribution::TAG));
}

TEST(AdAnalytics, TheUserIdIsPassedOnOncePerRunAndNeverEmpty) {
    platform::VirtualClock clock;
    platform::ScriptedAdAnalytics sdk{clock};
    AdAnalyticsWrapper::SetSdk(&sdk);
    AdAnalyticsWrapper::Initialize("analytics-key");
    AdAnalyticsWrapper::AddExtraUserID("");
    EXPECT_FALSE(AdAnalyticsWrapper::HadInitUserID());
    AdAnalyticsWrapper::AddExtraUserID("tx-1");
    AdAnalyticsWrapper::AddExtraUserID("tx-2");
    AdAnalyticsWrapper::ChangeUserID("tx-3");
    EXPECT_EQ(sdk.AppKey(), "analytics-key");
    EXPECT_EQ(sdk.UserId(), "tx-1");
    EXPECT_EQ(sdk.Journal().Count("AddExtraUserId"), 1u);
    EXPECT_EQ(sdk.Journal().Count("ChangeUserId"), 0u);

    platform::ScriptedAdAnalytics nextRun{clock};
    AdAnalyticsWrapper::SetSdk(&nextRun);
    AdAnalyticsWrapper::Initialize("analytics-key");
    AdAnalyticsWrapper::ChangeUserID("tx-4");
    EXPECT_EQ(nextRun.UserId(), "tx-4");
    AdAnalyticsWrapper::SetSdk(nullptr);
}
