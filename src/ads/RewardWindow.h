#pragma once
// Whether one rewarded video paid out. The SDK's reward notification may come before the close, a
// little after it, or never, so the verdict waits up to REWARD_WAIT_SECONDS after the close: a
// reward by then pays, a display failure or a reward that is still missing does not. Times are
// seconds on the ad clock.
#include <optional>

namespace Ads {

enum class RewardOutcome { PENDING, REWARDED, FAILED };

class RewardWindow {
public:
    static constexpr double REWARD_WAIT_SECONDS = 3;

    // A new video goes on screen: what an earlier one reported no longer counts.
    void Open();
    void OnRewardReceived() { rewardReceived = true; }
    void OnDisplayFailed() { displayFailed = true; }
    // The video is over for the player; the wait for a late reward starts at `now`.
    void StartCountdown(double now) { closedAt = now; }

    // PENDING until a verdict is known; FAILED also once the wait has run out.
    RewardOutcome Outcome(double now) const;

    bool IsRewardReceived() const { return rewardReceived; }
    bool IsDisplayFailed() const { return displayFailed; }

private:
    bool rewardReceived = false;
    bool displayFailed = false;
    std::optional<double> closedAt;
};

}  // namespace Ads
