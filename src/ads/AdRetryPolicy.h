#pragma once
// The reload back-off of one ad unit after failed loads: a short RetryTime wait for the first
// failures of a run, then one long WaitingTime wait that starts the run again. Failures never stop
// the reloading; they only space it out. Times are seconds on the ad clock.
#include <optional>

#include "services/config/GameConfig.h"

namespace Ads {

// Where a run of failures ends. The banner takes its long wait on the NumOfRetry-th failure, the
// full-screen units one failure later (with NumOfRetry 2: banner R W R W..., the others R R W R R W...).
enum class RetryRun { BELOW_LIMIT, UP_TO_LIMIT };

class AdRetryPolicy {
public:
    explicit AdRetryPolicy(RetryRun run) : run(run) {}

    // Counts a failed load at `now` and schedules the reload; returns its delay in seconds. `pacing`
    // is expected normalised (NormalizedAdsFrequency).
    double OnLoadFailed(double now, const Tarvex::AdsFrequencyDef& pacing);
    // True once when the scheduled reload is due; it is then no longer scheduled.
    bool TakeDueReload(double now);
    // A new run of failures starts (an interstitial was shown).
    void ResetCount() { retryCount = 0; }

    int RetryCount() const { return retryCount; }
    std::optional<double> ReloadTime() const { return reloadAt; }

private:
    RetryRun run;
    int retryCount = 0;
    std::optional<double> reloadAt;
};

}  // namespace Ads
