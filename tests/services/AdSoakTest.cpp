// Thousands of show requests against the seeded stand-in (load failures, slow fills, expiring ads,
// display failures, rewards before, after or never), checking what must hold whatever the SDK does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "AdMediationFixture.h"

using platform::AdKind;

namespace {

constexpr uint64_t SEED = 20261223;
constexpr int REQUESTS = 3000;
constexpr double CALLBACK_LIMIT = 60;  // seconds; longer than any ad and its reward wait
const Tarvex::AdsFrequencyDef PACING{.Banner = 5, .Interstitial = 30, .RetryTime = 2, .WaitingTime = 5, .NumOfRetry = 2};

void SetProfiles(platform::ScriptedAdMediation& sdk) {
    for (AdKind kind : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED}) {
        platform::AdProfile& p = sdk.Profile(kind);
        p.fillRate = 0.6f;
        p.failureCodes = {204, -5001, 2, 3};
        p.minLatency = 0.2;
        p.maxLatency = 3;
        p.readyLifetime = 240;
        p.displayFailRate = 0.1f;
        p.minWatch = 5;
        p.maxWatch = 30;
        p.clickRate = 0.2f;
    }
    platform::AdProfile& rv = sdk.Profile(AdKind::REWARDED);
    rv.rewardMissingRate = 0.15f;
    rv.rewardAfterCloseRate = 0.35f;
    rv.maxRewardAfterClose = 5;
}

struct VideoRequest {
    bool shown = false;
    double shownAt = 0;
    int rewardedCalls = 0;
    int closedCalls = 0;
    bool closedFirst = false;
    bool paid = false;
    double settledAt = 0;
};

// Times of the journal entries named `name` from `from` up to, not including, `to`.
std::vector<double> Between(const platform::CallJournal& journal, const char* name, double from, double to) {
    std::vector<double> times;
    for (double t : journal.TimesOf(name))
        if (t >= from && t < to) times.push_back(t);
    return times;
}

}  // namespace

TEST(AdSoakTest, SeededRequestsKeepThePacingTheRewardsAndTheReloadsSound) {
    AdRig rig(SEED);
    SetProfiles(rig.sdk);
    std::mt19937 player(SEED);
    std::uniform_real_distribution<double> pause(2, 15);  // screens between two ad moments, seconds
    std::bernoulli_distribution wantsInterstitial(0.6);
    rig.Start(PACING);

    int interstitialRequests = 0, interstitialsShown = 0, refusedByPacing = 0, noInterstitialReady = 0;
    int missingInterstitialCallbacks = 0;
    std::vector<VideoRequest> videos;
    for (int i = 0; i < REQUESTS; ++i) {
        rig.Advance(pause(player));
        if (wantsInterstitial(player)) {
            ++interstitialRequests;
            const bool byPacing = rig.ads->IsShowVideoRewarded() || !rig.ads->IsInterstitialReachFrequency();
            int calls = 0;
            rig.ads->ShowInterstitial([&calls] { ++calls; });
            if (rig.ads->IsShowingInterstitial()) {
                ++interstitialsShown;
            } else if (byPacing) {
                ++refusedByPacing;
            } else {
                ++noInterstitialReady;
            }
            if (!rig.AdvanceUntil([&calls] { return calls >= 1; }, CALLBACK_LIMIT) || calls != 1) ++missingInterstitialCallbacks;
            continue;
        }
        VideoRequest& v = videos.emplace_back();
        rig.ads->ShowRewardedVideo(
            [&v, &rig](bool paid) {
                ++v.rewardedCalls;
                v.paid = paid;
                v.settledAt = rig.clock.Now();
            },
            [&v] {
                ++v.closedCalls;
                v.closedFirst = v.rewardedCalls == 0;
            });
        v.shown = rig.ads->IsRewardedVideoShowing();
        v.shownAt = rig.clock.Now();
        rig.AdvanceUntil([&v] { return v.rewardedCalls >= 1; }, CALLBACK_LIMIT);
    }
    rig.Advance(CALLBACK_LIMIT);
    const platform::CallJournal& journal = rig.Journal();

    // --- never two interstitials closer than the interval (from set-up, then from each end)
    const std::vector<double> shows = journal.TimesOf("ShowInterstitial");
    std::vector<double> ends = journal.TimesOf("OnInterstitialHidden");
    for (double t : journal.TimesOf("OnInterstitialDisplayFailed")) ends.push_back(t);
    std::sort(ends.begin(), ends.end());
    ASSERT_EQ(shows.size(), static_cast<size_t>(interstitialsShown));
    ASSERT_GE(ends.size(), shows.size());
    int tooClose = 0;
    double previousEnd = journal.TimesOf("LoadInterstitial").front();
    for (size_t k = 0; k < shows.size(); ++k) {
        if (shows[k] - previousEnd <= PACING.Interstitial) ++tooClose;
        previousEnd = ends[k];
    }
    EXPECT_EQ(tooClose, 0);
    EXPECT_EQ(missingInterstitialCallbacks, 0);

    // --- every video request is answered once (a shown video closed first, one that could not show
    // unpaid first); paid exactly when its own reward came
    // in time and it was displayed. The player's pauses outlast a late reward, so the journal
    // entries between one show and the next belong to that show.
    int videosShown = 0, rewardsPaid = 0, answeredWrongly = 0, paidWrongly = 0, unpaidWrongly = 0;
    for (size_t k = 0; k < videos.size(); ++k) {
        const VideoRequest& v = videos[k];
        if (v.rewardedCalls != 1 || v.closedCalls != 1 || v.closedFirst != v.shown) ++answeredWrongly;
        rewardsPaid += v.paid ? 1 : 0;
        if (!v.shown) {
            if (v.paid) ++paidWrongly;
            continue;
        }
        ++videosShown;
        double next = rig.clock.Now() + 1;
        for (size_t j = k + 1; j < videos.size(); ++j) {
            if (videos[j].shown) {
                next = videos[j].shownAt;
                break;
            }
        }
        const bool displayed = !Between(journal, "OnRewardedAdDisplayed", v.shownAt, next).empty();
        const bool displayFailed = !Between(journal, "OnRewardedAdDisplayFailed", v.shownAt, next).empty();
        const bool rewardInTime = !Between(journal, "OnRewardedAdReceivedReward", v.shownAt, v.settledAt + 1e-9).empty();
        const bool earned = displayed && !displayFailed && rewardInTime;
        if (v.paid && !earned) ++paidWrongly;
        if (!v.paid && earned) ++unpaidWrongly;
    }
    EXPECT_EQ(answeredWrongly, 0);
    EXPECT_EQ(paidWrongly, 0);
    EXPECT_EQ(unpaidWrongly, 0);
    EXPECT_LE(static_cast<size_t>(rewardsPaid), journal.Count("OnRewardedAdReceivedReward"));
    EXPECT_EQ(journal.Count("ShowRewardedAd"), static_cast<size_t>(videosShown));

    // --- no reload storm: after a failed load the next load waits at least the shorter back-off,
    // and no unit loads more than its failures, shows and expired ads explain
    const auto logged = [&rig](const std::string& text) {
        return static_cast<size_t>(std::count_if(rig.log.lines.begin(), rig.log.lines.end(),
                                                 [&text](const auto& line) { return line.second.find(text) != std::string::npos; }));
    };
    struct Unit {
        const char* load;
        const char* failed;
        size_t shows;
        size_t expired;
    };
    const Unit units[] = {{"CreateBanner", "OnBannerLoadFailed", 0, 0},
                          {"LoadInterstitial", "OnInterstitialLoadFailed", shows.size(), logged("Interstitial expired")},
                          {"LoadRewardedAd", "OnRewardedAdLoadFailed", static_cast<size_t>(videosShown),
                           logged("Rewarded video expired")}};
    const double shortestBackOff = std::min(PACING.RetryTime, PACING.WaitingTime);
    size_t loads = 0, loadFailures = 0;
    int busiestMinute = 0;
    for (const Unit& u : units) {
        SCOPED_TRACE(u.load);
        const std::vector<double> loadTimes = journal.TimesOf(u.load);
        const std::vector<double> failures = journal.TimesOf(u.failed);
        loads += loadTimes.size();
        loadFailures += failures.size();
        EXPECT_LE(loadTimes.size(), 1 + failures.size() + u.shows + u.expired);
        int early = 0;
        for (double failedAt : failures) {
            auto next = std::upper_bound(loadTimes.begin(), loadTimes.end(), failedAt);
            if (next != loadTimes.end() && *next - failedAt < shortestBackOff - 1e-9) ++early;
        }
        EXPECT_EQ(early, 0);
        for (size_t a = 0, b = 0; b < loadTimes.size(); ++b) {
            while (loadTimes[b] - loadTimes[a] >= 60) ++a;
            busiestMinute = std::max(busiestMinute, static_cast<int>(b - a + 1));
        }
    }
    // Back-off loads every 2 s at most, plus one after each shown ad (5 s or longer on screen).
    EXPECT_LE(busiestMinute, 60 / shortestBackOff + 60 / 5 + 1);

    const size_t displayFailures = journal.Count("OnInterstitialDisplayFailed") + journal.Count("OnRewardedAdDisplayFailed");
    EXPECT_GT(interstitialsShown, 0);
    EXPECT_GT(refusedByPacing, 0);
    EXPECT_GT(rewardsPaid, 0);
    EXPECT_GT(loadFailures, 0u);
    EXPECT_GT(displayFailures, 0u);
    EXPECT_TRUE(rig.sdk.IsBannerVisible());

    std::printf(
        "[ad soak] seed %llu, %.0f s simulated: requests %d (interstitial %d, rewarded %zu); shown: interstitials %d, "
        "rewarded videos %d; interstitials refused by pacing %d, no interstitial ready %d; failures: loads %zu, "
        "displays %zu; rewards paid %d of %d shown videos; loads %zu (busiest minute %d)\n",
        static_cast<unsigned long long>(SEED), rig.clock.Now(), REQUESTS, interstitialRequests, videos.size(),
        interstitialsShown, videosShown, refusedByPacing, noInterstitialReady, loadFailures, displayFailures, rewardsPaid,
        videosShown, loads, busiestMinute);
}
