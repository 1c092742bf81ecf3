/*
 * Works out ad pacing from the times its callers pass in, without reading a clock itself. Each
 * Take method clears what it reports, so one event answers true to one call.
 */
#include "ads/AdPacing.h"

#include <cmath>

namespace Ads {

namespace {
constexpr int32_t UNSET_RETRY_COUNT = 3;
constexpr int32_t UNSET_DELAY_SECONDS = 2;
}  // namespace

Tarvex::AdsFrequencyDef NormalizedAdsFrequency(Tarvex::AdsFrequencyDef def) {
    // Only 0 is replaced; a negative count stays and makes AdRetryPolicy choose the long wait
    // after every failure.
    if (def.NumOfRetry == 0) def.NumOfRetry = UNSET_RETRY_COUNT;
    if (def.WaitingTime <= 0) def.WaitingTime = UNSET_DELAY_SECONDS;
    if (def.RetryTime <= 0) def.RetryTime = UNSET_DELAY_SECONDS;
    return def;
}

double BannerPacing::DelayBeforeShow(double now, int bannerDelay) const {
    const double elapsed = now - setUpAt;
    if (elapsed > bannerDelay) return 0;
    // With a delay of 10 and 3.4 s gone this returns 10 - 3 = 7, so the retry lands at 10.4.
    return bannerDelay - std::floor(elapsed);
}

bool BannerPacing::TakeDueShow(double now) {
    if (!pendingShowAt || now < *pendingShowAt) return false;
    pendingShowAt.reset();
    return true;
}

bool InterstitialPacing::TakeSkipAfterRewardedVideo() {
    const bool skip = skipNext;
    skipNext = false;
    return skip;
}

}  // namespace Ads
