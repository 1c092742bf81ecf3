#pragma once
// When ads may appear: the pacing record as the ad layer uses it, the banner's first delay and the
// least time between interstitials. Times are seconds on the ad clock (unscaled real time), so slow
// motion and a paused game do not stretch the pacing.
#include <optional>

#include "services/config/GameConfig.h"

namespace Ads {

// The record with its unusable values replaced: a NumOfRetry of 0 counts as 3, and a RetryTime or
// WaitingTime of 0 or less as 2 s, so a bad configuration can never start a reload loop without delay.
Tarvex::AdsFrequencyDef NormalizedAdsFrequency(Tarvex::AdsFrequencyDef def);

// The banner appears no earlier than `Banner` seconds after the banner system was set up.
class BannerPacing {
public:
    void SetUp(double now) { setUpAt = now; }
    double SetUpTime() const { return setUpAt; }

    // Seconds to wait before the banner may show; 0 when it may show now. A wait is rounded so that
    // the retry lands just past the delay: `bannerDelay` minus the whole seconds already gone.
    double DelayBeforeShow(double now, int bannerDelay) const;

    // One delayed show at a time.
    void SchedulePendingShow(double at) { pendingShowAt = at; }
    bool IsShowPending() const { return pendingShowAt.has_value(); }
    // True once when the delayed show is due; it is then no longer pending.
    bool TakeDueShow(double now);

private:
    double setUpAt = 0;
    std::optional<double> pendingShowAt;
};

// An interstitial needs more than `Interstitial` seconds since the ad system started or since the
// last interstitial ended, and never comes as the request right after a rewarded video.
class InterstitialPacing {
public:
    // At set-up and whenever an interstitial is over (shown or failed to display).
    void MarkSeen(double now) { seenAt = now; }
    double SeenTime() const { return seenAt; }
    bool IsReachFrequency(double now, int interval) const { return now - seenAt > interval; }

    // A rewarded video was displayed: the next interstitial request is skipped.
    void NoteRewardedVideoShown() { skipNext = true; }
    bool IsSkipPending() const { return skipNext; }
    // True once after a rewarded video; the request that asks is the skipped one.
    bool TakeSkipAfterRewardedVideo();

private:
    double seenAt = 0;
    bool skipNext = false;
};

}  // namespace Ads
