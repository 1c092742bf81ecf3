/*
 * Checks the ad component on simulated time: when it loads, retries, shows and refuses ads, and in
 * which order its callbacks come. A test scripts the SDK's answers first, then starts the
 * component, since loads begin on their own once the SDK is up. It moves time on in quarter-second
 * frames and compares the SDK's journal of call names and times with what the callbacks recorded.
 * Waiting for an ad to be ready comes before asking for it, because a request without one is
 * answered at once and shows nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdMediationFixture.h"
#include "engine/scene/NodeTemplate.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "services/tracking/TrackingManager.h"
#include "shell/persistence/OfflineData.h"
#include "support/ScratchSaves.h"

using platform::AdKind;
using platform::AdLoadOutcome;
using platform::AdShowOutcome;
using Pacing = Tarvex::AdsFrequencyDef;

namespace {

// Turns call times into the waits between them: 1, 4.5, 12 gives 3.5, 7.5. The loop starts at the
// second entry, so an empty or one-entry list gives no gaps.
std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

// The journal name under which a load of this kind is recorded; a banner has no separate load
// call, so its creation counts. The switch has no default, which lets a compiler warn when a kind
// is added; the return after it serves values outside the enum.
const char* LoadCall(AdKind kind) {
    switch (kind) {
        case AdKind::BANNER: return "CreateBanner";
        case AdKind::INTERSTITIAL: return "LoadInterstitial";
        case AdKind::REWARDED: return "LoadRewardedAd";
    }
    return "";
}

}  // namespace

// gtest builds a new object for each test and deletes it before the next, so no clock, journal or
// singleton carries over from one test to another.
class AdMediationTest : public testing::Test, public AdRig {};

// The boot scene sets the units and the loading channel; Initialize takes this platform's units.
TEST(AdMediationDataTest, TheSceneDataGivesTheUnitsTheBannerColourAndTheLoadingChannel) {
    // Built by hand rather than with AdRig, which would write its own units and channel over those
    // of the scene data. The order matters as it does there: the world is declared last, so it is
    // destroyed first, while the SDK its component uses still exists.
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};
    platform::ScriptedAdMediation sdk{queue};
    CapturedLog log;
    engine::World world;
    world.AddSystem(std::make_unique<platform::DeliveryPump>(queue));
    auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
    std::string error;
    engine::Node* node = engine::Instantiate(world, "ads/AdMediation", world.CreateScene("Boot")->CreateNode("Root"), &error);
    ASSERT_NE(node, nullptr) << error;
    auto* ads = node->GetComponent<Ads::AdMediation>();
    ASSERT_NE(ads, nullptr);
    // Compares addresses: the component must hold the same channel object the store hands out, not
    // an equal copy, or raising it would not reach the other listeners.
    EXPECT_EQ(ads->LoadingEvent.Get(), store->Load<Events::BoolEvent>("Events/AdLoading"));

    ads->SetServices({&sdk, nullptr, &clock});
    ads->Initialize("key");
    // Eight quarter-second frames, 2 s in all. The clock moves before the tick, so a frame already
    // sees its new time.
    for (int frame = 0; frame < 8; ++frame) {
        clock.Advance(0.25);
        world.Tick(0.25f);
    }
    EXPECT_EQ(sdk.SdkKey(), "key");
    // Comparing with a one-entry list checks two things: the unit's name, and that the load was
    // requested once.
    EXPECT_EQ(sdk.Journal().DetailsOf("CreateBanner"), std::vector<std::string>{"android-banner"});
    EXPECT_EQ(sdk.Journal().DetailsOf("LoadInterstitial"), std::vector<std::string>{"android-interstitial"});
    EXPECT_EQ(sdk.Journal().DetailsOf("LoadRewardedAd"), std::vector<std::string>{"android-rewarded"});
    // Differs from the component's own default of 225/255, which the banner test below sees, so
    // this value can only have come from the scene data.
    EXPECT_FLOAT_EQ(sdk.BannerBackground().g, 0.25f);
    EXPECT_TRUE(ads->IsInitialize());
}

// Each failed load answers 0.5 s after its call, so the gap between two load calls is 0.5 s plus
// the back-off delay.
TEST(AdRetryTest, FailedLoadsRetryWithTheBackOffAndStopOnceLoaded) {
    // `delays` holds the back-off after the first failure, after the second and so on, without the
    // 0.5 s the failing load itself takes.
    struct Case {
        const char* name;
        AdKind kind;
        Pacing pacing;
        std::vector<double> delays;
    };
    // NumOfRetry 2 gives two rhythms. For a banner the long wait is itself the 2nd: 3, 7, 3, 7.
    // For the other two kinds it follows two short ones: 3, 3, 7. The last three rows give
    // out-of-range settings and show the value used instead; in the last one the "long" wait of 2
    // s is shorter than the retry time.
    const std::vector<Case> cases = {
        {"banner waits long on every 2nd failure", AdKind::BANNER, {.RetryTime = 3, .WaitingTime = 7, .NumOfRetry = 2},
         {3, 7, 3, 7, 3, 7}},
        {"interstitial waits long on every 3rd", AdKind::INTERSTITIAL, {.RetryTime = 3, .WaitingTime = 7, .NumOfRetry = 2},
         {3, 3, 7, 3, 3, 7}},
        {"rewarded video as the interstitial", AdKind::REWARDED, {.RetryTime = 3, .WaitingTime = 7, .NumOfRetry = 2},
         {3, 3, 7, 3, 3, 7}},
        {"NumOfRetry 0 counts as 3", AdKind::INTERSTITIAL, {.RetryTime = 3, .WaitingTime = 7, .NumOfRetry = 0},
         {3, 3, 3, 7, 3, 3}},
        {"RetryTime below 1 counts as 2", AdKind::BANNER, {.RetryTime = -1, .WaitingTime = 7, .NumOfRetry = 2},
         {2, 7, 2, 7, 2, 7}},
        {"WaitingTime 0 counts as 2", AdKind::INTERSTITIAL, {.RetryTime = 3, .WaitingTime = 0, .NumOfRetry = 2},
         {3, 3, 2, 3, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig run;
        // Six failures are queued, one per expected delay. The seventh load has no scripted
        // failure and fills, so seven calls leave six gaps.
        for (size_t i = 0; i < c.delays.size(); ++i) run.sdk.QueueLoad(c.kind, {.fills = false, .latency = 0.5});
        run.Start(c.pacing);
        // The longest row needs about 33 s, so the rest of the 120 s would expose a load requested
        // after the ad had already filled.
        run.Advance(120);
        std::vector<double> expected;
        for (double delay : c.delays) expected.push_back(0.5 + delay);
        // Exact comparison of doubles works here because 0.5, the whole-second delays and the
        // quarter-second frames are all exact in binary.
        EXPECT_EQ(Gaps(run.Journal().TimesOf(LoadCall(c.kind))), expected);
        EXPECT_TRUE(c.kind != AdKind::BANNER || run.sdk.IsBannerVisible());
    }
}

TEST_F(AdMediationTest, TheFirstInterstitialWaitsTheIntervalFromTheStartAndTwoInARowShowOne) {
    sdk.Initialization().latency = 20;  // the interval counts from the SDK's start, not the game's
    Start();                            // the default record: 90 s between interstitials
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    // The first load request marks the moment the SDK was set up, about 20 s into the run.
    const double setUp = Journal().TimesOf("LoadInterstitial").front();
    int closedCalls = 0;
    const auto closed = [&closedCalls] { ++closedCalls; };

    // Advances to an absolute moment: 80 s after set-up is about 100 s on the clock. An interval
    // of 90 s counted from the game's start would be over by then, and the ad would show.
    Advance(setUp + 80 - clock.Now());
    ads->ShowInterstitial(closed);
    EXPECT_EQ(closedCalls, 1) << "refused by the pacing: called back at once";
    EXPECT_EQ(Calls("ShowInterstitial"), 0u);

    Advance(setUp + 91 - clock.Now());
    ads->ShowInterstitial(closed);
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
    EXPECT_EQ(closedCalls, 1) << "the callback waits for the close";
    ads->ShowInterstitial(closed);
    EXPECT_EQ(closedCalls, 1) << "a request while one is on screen gets no callback";
    // The count reaches 2 through the shown request alone, as the one made during the ad was
    // dropped.
    ASSERT_TRUE(AdvanceUntil([&] { return closedCalls == 2; }));
    EXPECT_GE(clock.Now(), Journal().Last("OnInterstitialHidden")->time);

    // Next, then the end of the payout: the second request falls within the interval of the first.
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    ads->ShowInterstitial(closed);
    EXPECT_EQ(closedCalls, 3);
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
}

TEST_F(AdMediationTest, WithNoIntervalEveryRequestShowsExceptTheOneAfterARewardedVideo) {
    Start({.Interstitial = 0});
    bool closed = false;
    // Shows one interstitial, waits for its close and then for the next load, as a shown ad is
    // used up. False means that one of the waits hit its 120 s limit.
    const auto showOne = [&] {
        closed = false;
        ads->ShowInterstitial([&closed] { closed = true; });
        return AdvanceUntil([&closed] { return closed; }) && AdvanceUntilInterstitialLoaded();
    };
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(showOne());
    EXPECT_EQ(Calls("ShowInterstitial"), 3u);

    ASSERT_TRUE(AdvanceUntilRewardedReady());
    bool settled = false;
    ads->ShowRewardedVideo([&settled](bool) { settled = true; }, {});
    ASSERT_TRUE(AdvanceUntil([&settled] { return settled; }));
    // The mark outlives the video and its payout; it is the next interstitial request that clears
    // it.
    EXPECT_TRUE(ads->IsShowVideoRewarded());

    closed = false;
    ads->ShowInterstitial([&closed] { closed = true; });
    EXPECT_TRUE(closed) << "skipped right after the rewarded video";
    EXPECT_FALSE(ads->IsShowVideoRewarded());
    EXPECT_EQ(Calls("ShowInterstitial"), 3u);
    // The skip costs one request and not the loaded ad: the following request shows again.
    ASSERT_TRUE(showOne());
    EXPECT_EQ(Calls("ShowInterstitial"), 4u);
}

TEST_F(AdMediationTest, ARewardedVideoPaysOnlyWhenTheRewardComesWithinThreeSecondsOfTheClose) {
    struct Case {
        const char* name;
        AdShowOutcome outcome;
        bool paid;
    };
    // A negative `rewardAfterClose` puts the reward before the close, and nullopt sends none. The
    // 2 s and 4 s rows lie on either side of the three-second limit. In the last row a reward is
    // scripted as well, yet a failed display must stay unpaid.
    const std::vector<Case> cases = {
        {"reward before the close", {.rewardAfterClose = -1.0}, true},
        {"reward 2 s after the close", {.rewardAfterClose = 2.0}, true},
        {"reward 4 s after the close", {.rewardAfterClose = 4.0}, false},
        {"no reward", {.rewardAfterClose = std::nullopt}, false},
        {"display fails", {.displayFails = true, .rewardAfterClose = -1.0}, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AdvanceUntilRewardedReady());
        sdk.QueueShow(AdKind::REWARDED, c.outcome);
        loadingRaises.clear();
        std::vector<std::string> heard;
        ads->ShowRewardedVideo([&heard](bool paid) { heard.push_back(paid ? "paid" : "unpaid"); },
                               [&heard] { heard.push_back("closed"); });
        // Made while the first video is on screen. It is dropped without a callback, so its text
        // must be missing from `heard`.
        ads->ShowRewardedVideo([&heard](bool) { heard.push_back("second request"); }, {});
        Advance(20);
        EXPECT_EQ(heard, (std::vector<std::string>{"closed", c.paid ? "paid" : "unpaid"}));
        // The loading channel goes up once and down once in each row, the failed display included;
        // a missing `false` would leave the loading state on.
        EXPECT_EQ(loadingRaises, (std::vector<bool>{true, false}));
        Advance(3);  // a late reward lands before the next video
    }
}

TEST_F(AdMediationTest, WithoutAReadyVideoTheCallbacksComeAtOnceUnpaidThenClosed) {
    // Set before Start, which calls Initialize. With the SDK never ready, no ad can load.
    sdk.Initialization().neverCompletes = true;
    Start();
    Advance(5);
    std::vector<std::string> heard;
    ads->ShowRewardedVideo([&heard](bool paid) { heard.push_back(paid ? "paid" : "unpaid"); },
                           [&heard] { heard.push_back("closed"); });
    // The reverse of a shown video, where the close is heard before the payout.
    EXPECT_EQ(heard, (std::vector<std::string>{"unpaid", "closed"}));
    bool closed = false;
    ads->ShowInterstitial([&closed] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(loadingRaises.empty());
    EXPECT_EQ(Calls("ShowRewardedAd") + Calls("ShowInterstitial"), 0u);
}

// The SDK lets a loaded ad expire without a word; the game would otherwise wait for it forever.
TEST_F(AdMediationTest, AnExpiredAdIsLoadedAgain) {
    for (AdKind kind : {AdKind::INTERSTITIAL, AdKind::REWARDED}) {
        // The first load expires 10 s after it is ready; the second, queued behind it, has no
        // lifetime set and answers the reload.
        sdk.QueueLoad(kind, {.latency = 0.5, .readyLifetime = 10});
        sdk.QueueLoad(kind, {.latency = 0.5});
    }
    Start({.Interstitial = 0});
    Advance(30);
    // Exactly two in 30 s: the expiry led to one reload, and the fresh ad to no further one.
    EXPECT_EQ(Calls("LoadInterstitial"), 2u);
    EXPECT_EQ(Calls("LoadRewardedAd"), 2u);
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    ads->ShowInterstitial({});
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
}

TEST_F(AdMediationTest, AdsTurnedOffHideTheBannerAndRefuseInterstitialsButKeepRewardedVideos) {
    Start({.Interstitial = 0});
    // With an ad loaded and no interval, the refusal below can only come from ads being turned
    // off.
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    ASSERT_TRUE(AdvanceUntil([this] { return sdk.IsBannerVisible(); }));

    ads->TurnOffAds();
    EXPECT_FALSE(sdk.IsBannerVisible());
    // A banner request while ads are off must not bring it back, at once or in the next four
    // frames.
    ads->ShowBanner();
    Advance(1);
    EXPECT_FALSE(sdk.IsBannerVisible());
    bool closed = false;
    ads->ShowInterstitial([&closed] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Calls("ShowInterstitial"), 0u);
    ASSERT_TRUE(AdvanceUntilRewardedReady());
    bool paid = false;
    ads->ShowRewardedVideo([&paid](bool p) { paid = p; }, {});
    Advance(20);
    EXPECT_TRUE(paid);

    ads->TurnOnAds();
    // The banner returns without another ShowBanner call: the wish for it was kept while ads were
    // off.
    EXPECT_TRUE(sdk.IsBannerVisible());
    ads->ShowInterstitial({});  // the one after the rewarded video
    ads->ShowInterstitial({});
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
}

TEST_F(AdMediationTest, TheBannerWaitsItsFirstDelayAndHidesWhileTheAppIsPaused) {
    Start({.Banner = 10});
    ASSERT_TRUE(AdvanceUntil([this] { return ads->IsBannerLoaded(); }));
    const double setUp = Journal().TimesOf("CreateBanner").front();
    // Tells whether a banner is wanted, not whether it is on screen: it is already true during the
    // first delay and stays true through the pause below.
    EXPECT_TRUE(ads->ShouldShowBanner());
    EXPECT_EQ(sdk.BannerPlace(), platform::BannerPosition::BOTTOM_CENTER);
    EXPECT_FLOAT_EQ(sdk.BannerBackground().g, 225.0f / 255.0f);
    EXPECT_FLOAT_EQ(sdk.BannerBackground().a, 0.0f);

    ASSERT_TRUE(AdvanceUntil([this] { return sdk.IsBannerVisible(); }));
    const double shownAt = Journal().Last("ShowBanner")->time;
    // The bounds are strict and frames are 0.25 s, so 10.25 s after the banner's creation passes
    // while exactly 10 s does not.
    EXPECT_GT(shownAt - setUp, 10);
    EXPECT_LT(shownAt - setUp, 11);

    world.SetApplicationPaused(true);
    EXPECT_FALSE(sdk.IsBannerVisible());
    EXPECT_TRUE(ads->ShouldShowBanner());
    // Resuming shows the banner at once, without a second 10 s delay.
    world.SetApplicationPaused(false);
    EXPECT_TRUE(sdk.IsBannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(sdk.IsBannerVisible());
    EXPECT_FALSE(ads->ShouldShowBanner());
}

// Slow motion must not stretch the pacing: without a clock of its own the component reads the
// world's unscaled time.
TEST_F(AdMediationTest, WithoutAClockThePacingRunsOnUnscaledTime) {
    // Replaces the services the rig set and must come before Start, so that the pacing has no
    // other clock from the beginning.
    ads->SetServices({&sdk, nullptr, nullptr});
    world.SetTimeScale(0.1f);
    Start({.Interstitial = 10});
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    const double setUp = Journal().TimesOf("LoadInterstitial").front();
    // At 8 s the 10 s interval is still running; 3 s later it is over. In scaled time those 11 s
    // would count as 1.1 s and the ad would still be refused.
    Advance(setUp + 8 - clock.Now());
    EXPECT_FALSE(ads->IsInterstitialReachFrequency());
    Advance(3);
    ads->ShowInterstitial({});
    EXPECT_EQ(Calls("ShowInterstitial"), 1u);
}

TEST_F(AdMediationTest, LoadedVideoActionsRunOncePerLivingOwnerAndTheStatusFollowsTheVideo) {
    auto* scene = world.CreateScene("Screens");
    engine::Component* hud = scene->CreateNode("Hud")->AddComponent<engine::Component>();
    engine::Node* resultNode = scene->CreateNode("Result");
    engine::Component* result = resultNode->AddComponent<engine::Component>();
    engine::Component* shop = scene->CreateNode("Shop")->AddComponent<engine::Component>();
    std::vector<std::string> heard;
    ads->RegisterRewardedLoadedCallback(hud, [&heard] { heard.push_back("hud"); });
    // A second action for the same owner is ignored and does not replace the first: "hud again" is
    // never heard.
    ads->RegisterRewardedLoadedCallback(hud, [&heard] { heard.push_back("hud again"); });
    ads->RegisterRewardedLoadedCallback(result, [&heard] { heard.push_back("result"); });
    ads->RegisterRewardedLoadedCallback(shop, [&heard] { heard.push_back("shop"); });
    ads->UnRegisterRewardedLoadedCallback(shop);
    ads->RewardedVideoStatusChange = [&heard](bool ready) { heard.push_back(ready ? "ready" : "gone"); };

    Start();
    ASSERT_TRUE(AdvanceUntilRewardedReady());
    // One more second shows that the actions do not repeat while the video stays ready.
    Advance(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hud", "result", "ready"}));

    heard.clear();
    engine::Destroy(resultNode);
    ads->ShowRewardedVideo({}, {});
    Advance(20);
    // Showing the video reports "gone". The reload then runs the actions again, so a registration
    // lasts beyond one load, but the destroyed owner's action is left out.
    EXPECT_EQ(heard, (std::vector<std::string>{"gone", "hud", "ready"}));
}

// The ad events reach tracking with the request values: the seconds since the type's first load
// request and the request counter "0".
TEST_F(AdMediationTest, AdEventsGoToTracking) {
    ScratchSaves saves;
    auto* tracking = world.CreateScene("Services")->CreateNode("Tracking")->AddComponent<Tarvex::SDK::TrackingManager>();
    ads->SetServices({&sdk, tracking, &clock});
    // A 2.5 s load shows how the time is reported: the event carries "2", without the fraction.
    sdk.QueueLoad(AdKind::INTERSTITIAL, {.latency = 2.5});
    sdk.QueueShow(AdKind::REWARDED, {.watchSeconds = 5, .clickAfter = 1.0, .rewardAfterClose = 1.0});

    Start({.Interstitial = 0});
    ASSERT_TRUE(AdvanceUntilInterstitialLoaded());
    ads->ShowInterstitial({});
    Advance(10);
    ASSERT_TRUE(AdvanceUntilRewardedReady());
    ads->ShowRewardedVideo({}, {});
    Advance(10);
    sdk.ClickBanner();
    Advance(1);

    std::vector<std::string> events;
    std::string interstitialLoad;
    for (const auto& e : tracking->GetQueue()) {
        events.push_back(e.eventName);
        // Keeps the first load event alone; the reload after the show sends another, with a
        // different time.
        if (e.eventName == "loaded_interstitial" && interstitialLoad.empty()) interstitialLoad = e.value + "/" + e.level;
    }
    const auto count = [&events](const std::string& name) { return std::count(events.begin(), events.end(), name); };
    for (const char* once : {"loaded_banner", "impression_interstitial", "closed_interstitial", "impression_rewarded_video",
                             "clicked_rewarded_video", "closed_rewarded_video", "video_reward_received", "clicked_banner"}) {
        EXPECT_EQ(count(once), 1) << once;
    }
    // Two each: the first load and the reload after the ad was shown. The banner is not reloaded,
    // so its load is counted once above.
    EXPECT_EQ(count("loaded_interstitial"), 2);
    EXPECT_EQ(count("loaded_rewarded_video"), 2);
    EXPECT_EQ(interstitialLoad, "2/0");

    // Tracking saves its queue as it goes: it must go before the folder does.
    ads->SetServices({&sdk, nullptr, &clock});
    // The world belongs to the fixture and outlives this body's `saves`, so leaving the component
    // for the world to destroy would be too late. The ad component lets go of it first, as one
    // more frame still runs.
    engine::Destroy(tracking);
    Advance(FRAME);
}
