// The attribution, ad-analytics and social stand-ins: what they keep, and the misuse they expose.
#include <gtest/gtest.h>

#include "platform/sdk/ScriptedAdAnalytics.h"
#include "platform/sdk/ScriptedAttribution.h"
#include "platform/sdk/ScriptedSocialSdk.h"

namespace {

struct SdkFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};

    void Run(double seconds) {
        clock.Advance(seconds);
        queue.Pump();
    }
};

}  // namespace

TEST_F(SdkFixture, SocialSdkInitialisesLateAndDropsWhatComesBeforeIt) {
    platform::ScriptedSocialSdk social(queue, {.initializeLatency = 1});
    int done = 0;
    social.Initialize([&] { ++done; });
    // Both calls come before initialization has completed and are dropped, not replayed: further
    // down the activation count is 1 and one event is kept. The journal still records them, under
    // names ending in BeforeInitialize.
    social.ActivateApp();
    social.LogAppEvent("open", std::nullopt);
    Run(0.9);
    EXPECT_FALSE(social.IsInitialized());
    // 0.9 s was short of the 1 s latency; this last 0.1 s completes it and runs the callback.
    Run(0.1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(done, 1);

    social.ActivateApp();
    social.LogAppEvent("loading_end", 2.5);
    EXPECT_EQ(social.ActivationCount(), 1);
    ASSERT_EQ(social.AppEvents().size(), 1u);
    EXPECT_EQ(social.AppEvents()[0].value, 2.5);
    // An event with a value is journaled as name=value, and one without as its name alone, like
    // open below.
    EXPECT_EQ(social.Journal().DetailsOf("LogAppEvent"), std::vector<std::string>{"loading_end=2.5"});
    EXPECT_EQ(social.Journal().Count("ActivateAppBeforeInitialize"), 1u);
    EXPECT_EQ(social.Journal().DetailsOf("LogAppEventBeforeInitialize"), std::vector<std::string>{"open"});
}

TEST_F(SdkFixture, SocialSdkThatNeverStartsNeverCallsBack) {
    platform::ScriptedSocialSdk social(queue, {.initializeNeverCompletes = true});
    bool done = false;
    social.Initialize([&] { done = true; });
    // The ten minutes are virtual, so the test does not wait for them.
    Run(600);
    EXPECT_FALSE(done);
    EXPECT_FALSE(social.IsInitialized());
}

TEST_F(SdkFixture, AdAnalyticsTakesUserIdsOnlyAfterItsKey) {
    platform::ScriptedAdAnalytics analytics(clock);
    analytics.AddExtraUserId("early");
    EXPECT_TRUE(analytics.UserId().empty());
    analytics.Initialize("analytics-key");
    analytics.AddExtraUserId("u1");
    clock.Advance(3);
    analytics.ChangeUserId("u2");
    EXPECT_EQ(analytics.UserId(), "u2");
    EXPECT_EQ(analytics.Journal().Count("AddExtraUserIdBeforeInitialize"), 1u);
    // A null here ends the test, because the next check reads through the pointer.
    ASSERT_NE(analytics.Journal().Last("ChangeUserId"), nullptr);
    // Journal entries carry the clock's time: the clock stood at 3 when the id was changed.
    EXPECT_EQ(analytics.Journal().Last("ChangeUserId")->time, 3);
}

TEST_F(SdkFixture, AttributionCountsConnectsAndKeepsImpressionsOnlyOnceConnected) {
    platform::ScriptedAttribution attribution(clock);
    attribution.TrackAdRevenue({"unit-0", "net", "", "USD", 0.01});
    attribution.Connect("ATTRIBUTIONKEY");
    attribution.Connect("ATTRIBUTIONKEY");  // a resume connects again
    attribution.TrackAdRevenue({"unit-1", "net", "results", "USD", 0.02});
    EXPECT_EQ(attribution.ConnectCount(), 2);
    // The impression of unit-0 came before the first Connect, so it is left out for good and only
    // counted in the journal. Connecting twice raises the count to 2 but does not bring it back.
    ASSERT_EQ(attribution.Impressions().size(), 1u);
    EXPECT_EQ(attribution.Impressions()[0].adUnitId, "unit-1");
    EXPECT_EQ(attribution.Journal().Count("TrackAdRevenueBeforeConnect"), 1u);
}
