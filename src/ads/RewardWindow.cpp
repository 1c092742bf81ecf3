/*
 * Works out the verdict afresh from the recorded flags on each call, so the order of the checks
 * decides: failure beats reward, and reward beats an expired wait.
 */
#include "ads/RewardWindow.h"

namespace Ads {

void RewardWindow::Open() {
    rewardReceived = false;
    displayFailed = false;
    closedAt.reset();
}

RewardOutcome RewardWindow::Outcome(double now) const {
    if (displayFailed) return RewardOutcome::FAILED;
    if (rewardReceived) return RewardOutcome::REWARDED;
    if (closedAt && now - *closedAt >= REWARD_WAIT_SECONDS) return RewardOutcome::FAILED;
    return RewardOutcome::PENDING;
}

}  // namespace Ads
