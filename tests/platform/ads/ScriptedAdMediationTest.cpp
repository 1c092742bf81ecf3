/*
 * Plays an ad SDK double through initialisation, loads, readiness, shows, rewards and banners
 * without real waiting. AdsFixture feeds one virtual clock to a delivery queue and that queue to
 * the SDK, so answers arrive while Run advances the time and pumps. A test queues its scripted
 * answers, makes the call, runs time forward and then checks the callbacks heard, the journal or
 * both. A load needs a finished initialisation and a show needs a ready ad, which Initialize and
 * LoadReady provide. The last test replaces scripts with a seeded random profile.
 */
#include "platform/ads/ScriptedAdMediation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using platform::AdKind;
using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using platform::ScriptedAdMediation;

namespace {

const std::string INTER = "inter-unit";
const std::string RV = "rv-unit";
const std::string BANNER = "banner-unit";

struct AdsFixture : ::testing::Test {
    // The queue is built from the clock and the SDK from the queue, so these three have to stay
    // declared in this order.
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};
    ScriptedAdMediation sdk{queue};
    std::vector<std::string> heard;  // notifications in arrival order, "what@time"

    AdsFixture() {
        auto note = [this](const char* what) { heard.push_back(what + ("@" + std::to_string(clock.Now()))); };
        // Filled by position, so the lambdas have to follow the field order of the handler struct.
        sdk.SetInterstitialHandlers({
            [note](const std::string&) { note("loaded"); },
            [note](const std::string&, int) { note("loadFailed"); },
            [note](const std::string&) { note("displayed"); },
            [note](const std::string&, int) { note("displayFailed"); },
            [note](const std::string&) { note("clicked"); },
            [note](const std::string&) { note("hidden"); },
        });
        platform::RewardedAdHandlers rewarded;
        rewarded.onHidden = [note](const std::string&) { note("hidden"); };
        rewarded.onReceivedReward = [note](const std::string&, const platform::AdReward&) { note("reward"); };
        rewarded.onDisplayFailed = [note](const std::string&, int) { note("displayFailed"); };
        sdk.SetRewardedHandlers(rewarded);
    }

    // Frames of 0.25 s on the virtual clock: exact in binary, so the times below add up exactly.
    void Run(double seconds) {
        // Time moves in whole frames, so other lengths round up: Run(0.1) advances 0.25 and
        // Run(1.2) takes five frames, 1.25. Pumping after each step lets a callback be heard in
        // the frame where it falls due.
        for (double t = 0; t < seconds; t += 0.25) {
            clock.Advance(0.25);
            queue.Pump();
        }
    }
    void Initialize() {
        // Completion comes through the queue, so even a zero latency needs a pumped frame. That
        // leaves the clock at 0.25, where the exact times in the tests begin.
        sdk.Initialization().latency = 0;
        sdk.InitializeSdk();
        Run(0.1);
        heard.clear();
    }
    void LoadReady(AdKind kind) {
        sdk.QueueLoad(kind, {.latency = 0});
        // Every kind but REWARDED takes the interstitial branch, so call this for those two kinds
        // only.
        kind == AdKind::REWARDED ? sdk.LoadRewardedAd(RV) : sdk.LoadInterstitial(INTER);
        Run(0.1);
        heard.clear();
    }
};

}  // namespace

TEST_F(AdsFixture, InitialisesLateOnceAndRefusesLoadsBeforeThat) {
    int initialised = 0;
    sdk.SetInitializedHandler([&] { ++initialised; });
    sdk.SetSdkKey("sdk-key");
    sdk.SetUserId("txuid-1");
    sdk.Initialization().latency = 3;
    sdk.InitializeSdk();
    sdk.InitializeSdk();
    std::vector<int> codes;
    sdk.SetInterstitialHandlers({.onLoadFailed = [&](const std::string&, int code) { codes.push_back(code); }});
    sdk.LoadInterstitial(INTER);
    // Eleven frames stop one short of the scripted 3 s, and the next frame completes it. The
    // second InitializeSdk call must not make the handler fire twice.
    Run(2.75);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(codes, std::vector<int>{ScriptedAdMediation::ERROR_NOT_INITIALIZED});
    Run(0.25);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(sdk.SdkKey(), "sdk-key");
    EXPECT_EQ(sdk.UserId(), "txuid-1");

    ScriptedAdMediation never(queue);
    never.Initialization().neverCompletes = true;
    never.InitializeSdk();
    Run(600);
    EXPECT_FALSE(never.IsInitialized());
}

TEST_F(AdsFixture, ScriptedLoadsAnswerInOrderWithTheirCodesAndLatencyThenTheProfileTakesOver) {
    Initialize();
    // Scripts are used up in queue order. After both, the profile answers, with a certain fill
    // after exactly 2 s because its minimum and maximum latency are equal.
    sdk.QueueLoad(AdKind::INTERSTITIAL, {.fills = false, .errorCode = 1001, .latency = 1});
    sdk.QueueLoad(AdKind::INTERSTITIAL, {.fills = false, .errorCode = 204, .latency = 0.5});
    sdk.Profile(AdKind::INTERSTITIAL) = {.fillRate = 1, .minLatency = 2, .maxLatency = 2};

    sdk.LoadInterstitial(INTER);
    sdk.LoadInterstitial(INTER);  // one load under way answers both
    // From 0.25 five frames lead to 1.5, past the first failure due at 1.25, so the third call
    // starts a new load and takes the second script. Three more frames reach 2.25, past the
    // failure due at 2.0, and the fourth call is filled by the profile at 4.25.
    Run(1.2);
    sdk.LoadInterstitial(INTER);
    Run(0.7);
    sdk.LoadInterstitial(INTER);
    Run(2.2);
    EXPECT_EQ(sdk.Journal().DetailsOf("OnInterstitialLoadFailed"),
              (std::vector<std::string>{INTER + " code=1001", INTER + " code=204"}));
    EXPECT_EQ(sdk.Journal().Count("OnInterstitialLoaded"), 1u);
    EXPECT_TRUE(sdk.IsInterstitialReady(INTER));
    const std::vector<double> loads = sdk.Journal().TimesOf("LoadInterstitial");
    // The call that joined a running load is journalled too, so index 2 is the call at 1.5 and
    // index 3 the one at 2.25.
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads[2], 1.5);
    EXPECT_EQ(sdk.Journal().Last("OnInterstitialLoaded")->time - loads[3], 2);
}

TEST_F(AdsFixture, ReadinessExpiresAndAShowWithoutAReadyAdFailsToDisplay) {
    Initialize();
    sdk.QueueLoad(AdKind::INTERSTITIAL, {.latency = 0, .readyLifetime = 5});
    sdk.LoadInterstitial(INTER);
    Run(0.1);
    // This runs 4.75 s from the frame that delivered the load, still within the lifetime of 5. The
    // later Run(0.3) adds two frames, 0.5 s, and so passes it at 5.25.
    Run(4.7);
    EXPECT_TRUE(sdk.IsInterstitialReady(INTER));
    Run(0.3);
    EXPECT_FALSE(sdk.IsInterstitialReady(INTER));
    heard.clear();
    sdk.ShowInterstitial(INTER);
    EXPECT_TRUE(heard.empty());  // never inside the call
    Run(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].substr(0, 13), "displayFailed");
    EXPECT_EQ(sdk.Journal().Last("OnInterstitialDisplayFailed")->detail,
              INTER + " code=" + std::to_string(ScriptedAdMediation::ERROR_NOT_READY));
}

TEST_F(AdsFixture, InterstitialIsShownOnceWithItsClickAndClose) {
    Initialize();
    LoadReady(AdKind::INTERSTITIAL);
    sdk.QueueShow(AdKind::INTERSTITIAL, {.displayLatency = 0.25, .watchSeconds = 3, .clickAfter = 1});
    sdk.ShowInterstitial(INTER);
    EXPECT_FALSE(sdk.IsInterstitialReady(INTER));
    // One frame, exactly the display latency. The next twelve cover the 3 s of watching, with the
    // click 1 s in.
    Run(0.2);
    EXPECT_TRUE(sdk.IsShowing(AdKind::INTERSTITIAL));
    Run(3);
    EXPECT_FALSE(sdk.IsShowing(AdKind::INTERSTITIAL));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].substr(0, 9), "displayed");
    EXPECT_EQ(heard[1].substr(0, 7), "clicked");
    EXPECT_EQ(heard[2].substr(0, 6), "hidden");
    const auto& j = sdk.Journal();
    EXPECT_EQ(j.Last("OnInterstitialHidden")->time - j.Last("OnInterstitialDisplayed")->time, 3);
}

TEST_F(AdsFixture, DisplayFailureAndACloseThatNeverComes) {
    Initialize();
    LoadReady(AdKind::INTERSTITIAL);
    sdk.QueueShow(AdKind::INTERSTITIAL, {.displayFails = true, .displayErrorCode = -5});
    sdk.ShowInterstitial(INTER);
    Run(0.2);
    EXPECT_EQ(sdk.Journal().Last("OnInterstitialDisplayFailed")->detail, INTER + " code=-5");
    EXPECT_FALSE(sdk.IsShowing(AdKind::INTERSTITIAL));

    LoadReady(AdKind::INTERSTITIAL);
    sdk.QueueShow(AdKind::INTERSTITIAL, {.closes = false});
    sdk.ShowInterstitial(INTER);
    Run(600);
    EXPECT_TRUE(sdk.IsShowing(AdKind::INTERSTITIAL));
    EXPECT_EQ(sdk.Journal().Count("OnInterstitialHidden"), 0u);
}

TEST_F(AdsFixture, RewardArrivesBeforeTheCloseAfterItOrNever) {
    struct Case {
        const char* name;
        std::optional<double> rewardAfterClose;
        std::vector<std::string> expected;  // arrival times relative to the show call
    };
    // The reward offset counts from the close. Display at 0.25 plus 5 s of watching closes at
    // 5.25, so -1 gives 4.25 and 2 gives 7.25.
    const Case cases[] = {
        {"before the close", -1.0, {"reward@4.25", "hidden@5.25"}},
        {"2 s after", 2.0, {"hidden@5.25", "reward@7.25"}},
        {"4 s after", 4.0, {"hidden@5.25", "reward@9.25"}},
        {"never", std::nullopt, {"hidden@5.25"}},
    };
    Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadReady(AdKind::REWARDED);
        sdk.QueueShow(AdKind::REWARDED, {.displayLatency = 0.25, .watchSeconds = 5, .rewardAfterClose = c.rewardAfterClose});
        const double start = clock.Now();
        sdk.ShowRewardedAd(RV);
        // The latest event comes at 9.25, so nothing spills over into the next case.
        Run(10);
        std::vector<std::string> relative;
        for (const std::string& h : heard) {
            const auto at = h.find('@');
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.2f", std::stod(h.substr(at + 1)) - start);
            relative.push_back(h.substr(0, at) + "@" + buffer);
        }
        EXPECT_EQ(relative, c.expected);
        heard.clear();
    }
}

TEST_F(AdsFixture, BannerLoadsOnCreateAndIsVisibleOnlyWhenShownAndLoaded) {
    Initialize();
    std::vector<std::string> banner;
    sdk.SetBannerHandlers({
        [&](const std::string&) { banner.push_back("loaded"); },
        [&](const std::string&, int code) { banner.push_back("failed " + std::to_string(code)); },
        [&](const std::string&) { banner.push_back("clicked"); },
    });
    sdk.QueueLoad(AdKind::BANNER, {.fills = false, .errorCode = 2, .latency = 0.3});
    sdk.QueueLoad(AdKind::BANNER, {.latency = 0.3});
    sdk.CreateBanner(BANNER, platform::BannerPosition::TOP_CENTER);
    sdk.SetBannerBackgroundColor(BANNER, {225 / 255.f, 225 / 255.f, 225 / 255.f, 0});
    sdk.ShowBanner(BANNER);
    sdk.ClickBanner();  // nothing on screen to tap
    Run(0.3);
    EXPECT_FALSE(sdk.IsBannerVisible());
    // A second create starts a new load and takes the second script. The earlier ShowBanner still
    // holds, so the banner appears without another show.
    sdk.CreateBanner(BANNER, platform::BannerPosition::BOTTOM_CENTER);
    Run(0.3);
    EXPECT_TRUE(sdk.IsBannerVisible());
    sdk.ClickBanner();
    Run(0.1);
    sdk.HideBanner(BANNER);
    EXPECT_FALSE(sdk.IsBannerVisible());
    EXPECT_EQ(banner, (std::vector<std::string>{"failed 2", "loaded", "clicked"}));
    EXPECT_FLOAT_EQ(sdk.BannerBackground().g, 225 / 255.f);
    EXPECT_EQ(sdk.BannerPlace(), platform::BannerPosition::BOTTOM_CENTER);  // the latest create counts
    EXPECT_EQ(sdk.Journal().Count("CreateBanner"), 2u);
}

TEST_F(AdsFixture, SeededProfileReplaysExactlyAndHonoursItsRates) {
    auto soak = [this](uint64_t seed) {
        ScriptedAdMediation ads(queue, seed);
        ads.Initialization().latency = 0;
        ads.InitializeSdk();
        Run(0.1);
        ads.Profile(AdKind::REWARDED) = {.fillRate = 0.3f, .failureCodes = {204, 1001}, .minLatency = 0.1,
                                         .maxLatency = 0.2, .displayFailRate = 0.1f, .minWatch = 1, .maxWatch = 2,
                                         .rewardMissingRate = 0.2f, .rewardAfterCloseRate = 0.3f};
        int loaded = 0;
        platform::RewardedAdHandlers handlers;
        handlers.onLoaded = [&](const std::string&) {
            ++loaded;
            ads.ShowRewardedAd(RV);
        };
        ads.SetRewardedHandlers(handlers);
        for (int i = 0; i < 1000; ++i) {
            ads.LoadRewardedAd(RV);
            // Two frames, 0.5 s, exceed the largest load latency of 0.2, so a load is answered
            // before the next is requested.
            Run(0.3);
        }
        Run(10);
        std::vector<std::string> journal;
        // Times are left out because the clock runs on between soaks: the same seed repeats the
        // same events, but later.
        for (const auto& e : ads.Journal().Entries()) journal.push_back(e.name + " " + e.detail);
        return std::pair{loaded, journal};
    };
    const auto [loaded, journal] = soak(42);
    // A fill rate of 0.3 over 1000 loads should give about 300, and the limits leave 50 either
    // way.
    EXPECT_GT(loaded, 250);
    EXPECT_LT(loaded, 350);
    const auto [loadedAgain, journalAgain] = soak(42);
    EXPECT_EQ(journal, journalAgain);
    EXPECT_NE(journal, soak(43).second);

    size_t rewards = 0, failures = 0;
    for (const std::string& line : journal) {
        rewards += line.rfind("OnRewardedAdReceivedReward", 0) == 0;
        failures += line.rfind("OnRewardedAdDisplayFailed", 0) == 0;
    }
    EXPECT_GT(failures, 10u);
    // Loads less display failures are the ads that could pay a reward. At a missing rate of 0.2
    // about 0.8 of them do, between the half and the whole tested here.
    EXPECT_LT(rewards, static_cast<size_t>(loaded) - failures);  // some rewards never come
    EXPECT_GT(rewards, (static_cast<size_t>(loaded) - failures) / 2);
}
