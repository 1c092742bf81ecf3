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
#include "support/ProvidedService.h"

using platform::NetworkReachability;
using Tarvex::AdAnalyticsWrapper;
using Tarvex::TarvexAttribution;

namespace {

// Checks when an attribution connect and an ad-analytics user id reach their SDKs. The fixture
// lends a scripted device to the world and gives the front end a scripted SDK with a key. The
// tests then change reachability, call Init or pause the world, and read the outcome from the
// SDK's counters and journal. The ad-analytics test has no fixture because it needs several worlds
// in a row, to show that the passed-on id is remembered per world.
constexpr const char* KEY = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

struct AttributionRun : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the device needs the queue, the
    // queue needs the clock, and deviceInWorld goes while world and device still exist.
    engine::World world;
    platform::VirtualClock clock;
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};
    ProvidedService<platform::Device> deviceInWorld{world, device};
    platform::ScriptedAttribution sdk{clock};
    TarvexAttribution* attribution = nullptr;

    AttributionRun() {
        attribution = &TarvexAttribution::Instance(world);
        attribution->SetServices({&sdk, KEY});
    }
    void PauseAndResume() {
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
    }
};

}  // namespace

TEST_F(AttributionRun, ConnectsWhileOnlineAtInitAndOnEveryResume) {
    device.SetReachability(NetworkReachability::NOT_REACHABLE);
    // Both triggers, Init and a resume, are tried offline, so the zero covers each of them.
    attribution->Init();
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 0) << "offline: nothing";
    EXPECT_FALSE(attribution->IsSubscribed());

    device.SetReachability(NetworkReachability::VIA_CARRIER);
    // The offline Init does not use up the connect: a second Init on the same object still makes
    // the first one.
    attribution->Init();
    EXPECT_EQ(sdk.ConnectCount(), 1);
    EXPECT_EQ(sdk.Journal().Last("Connect")->detail, KEY);
    EXPECT_TRUE(attribution->IsSubscribed());

    // Pause and resume are separate here so the count can be read in between: 1 after the pause, 2
    // after the resume.
    world.SetApplicationPaused(true);
    EXPECT_EQ(sdk.ConnectCount(), 1) << "a pause does not connect";
    world.SetApplicationPaused(false);
    EXPECT_EQ(sdk.ConnectCount(), 2);
    device.SetReachability(NetworkReachability::NOT_REACHABLE);
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 2);
}

TEST_F(AttributionRun, ABuildWithoutAKeyConnectsNothing) {
    // A second SetServices replaces the key that the constructor gave.
    attribution->SetServices({&sdk, ""});
    CapturedLog log;
    attribution->Init();
    PauseAndResume();
    EXPECT_EQ(sdk.ConnectCount(), 0);
    EXPECT_TRUE(log.Contains(TarvexAttribution::TAG));
}

TEST(AdAnalytics, TheUserIdIsPassedOnOncePerRunAndNeverEmpty) {
    platform::VirtualClock clock;
    platform::ScriptedAdAnalytics sdk{clock};
    {
        // The world ends with this block while the SDK lives on, so the checks after it read only
        // what the SDK received.
        engine::World run;
        run.SetService<platform::AdAnalytics>(&sdk);
        AdAnalyticsWrapper& analytics = AdAnalyticsWrapper::Of(run);
        analytics.Initialize("analytics-key");
        // A refused id must not count as the run's one id, or "tx-1" below would be dropped.
        analytics.AddExtraUserID("");
        EXPECT_FALSE(analytics.HadInitUserID());
        analytics.AddExtraUserID("tx-1");
        analytics.AddExtraUserID("tx-2");
        analytics.ChangeUserID("tx-3");
        EXPECT_EQ(&AdAnalyticsWrapper::Of(run), &analytics) << "one front end per world";
    }
    EXPECT_EQ(sdk.AppKey(), "analytics-key");
    EXPECT_EQ(sdk.UserId(), "tx-1");
    EXPECT_EQ(sdk.Journal().Count("AddExtraUserId"), 1u);
    EXPECT_EQ(sdk.Journal().Count("ChangeUserId"), 0u);

    // The once-per-run mark belongs to the world, so a fresh world passes on an id again, this
    // time through ChangeUserID.
    platform::ScriptedAdAnalytics nextSdk{clock};
    engine::World nextRun;
    nextRun.SetService<platform::AdAnalytics>(&nextSdk);
    AdAnalyticsWrapper::Of(nextRun).Initialize("analytics-key");
    AdAnalyticsWrapper::Of(nextRun).ChangeUserID("tx-4");
    EXPECT_EQ(nextSdk.UserId(), "tx-4") << "a new run passes the id on again";

    engine::World withoutSdk;
    AdAnalyticsWrapper::Of(withoutSdk).AddExtraUserID("tx-5");
    EXPECT_FALSE(AdAnalyticsWrapper::Of(withoutSdk).HadInitUserID()) << "no SDK, nothing passed on";
}
