/*
 * Counts failed loads and holds a single reload time, which the caller polls with TakeDueReload; a
 * further failure overwrites it.
 */
#include "ads/AdRetryPolicy.h"

namespace Ads {

double AdRetryPolicy::OnLoadFailed(double now, const Tarvex::AdsFrequencyDef& pacing) {
    ++retryCount;
    // With NumOfRetry 3, BELOW_LIMIT gives two short waits before the long one, UP_TO_LIMIT three.
    const bool shortWait = run == RetryRun::BELOW_LIMIT ? retryCount < pacing.NumOfRetry
                                                        : retryCount <= pacing.NumOfRetry;
    if (!shortWait) retryCount = 0;
    const double delay = shortWait ? pacing.RetryTime : pacing.WaitingTime;
    reloadAt = now + delay;
    return delay;
}

bool AdRetryPolicy::TakeDueReload(double now) {
    if (!reloadAt || now < *reloadAt) return false;
    reloadAt.reset();
    return true;
}

}  // namespace Ads
