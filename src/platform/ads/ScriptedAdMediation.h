#pragma once
// The ad-mediation SDK's stand-in. Each ad kind answers from outcomes a test queues, in order, and
// once those run out from a seeded profile (fill rate, latency, failure codes, ready lifetime,
// display failures, clicks, a close that never comes, a late or missing reward), so a soak run with
// the same seed replays exactly. Notifications go through the delivery queue, timed on its clock.
//
// Journal (times on the queue's clock): every call under its own name ("LoadInterstitial",
// "ShowMediationDebugger",
// "ShowRewardedAd", "IsInterstitialReady"...; detail: the unit), and every notification as "On..."
// ("OnInterstitialLoadFailed" with detail "unit code=204", "OnRewardedAdReceivedReward"...).
//
// One unit per ad kind: the unit named in the latest call of that kind is the one that answers.
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/sdk/CallJournal.h"
#include "platform/sdk/DeliveryQueue.h"

namespace platform {

enum class AdKind { BANNER, INTERSTITIAL, REWARDED };

constexpr double NEVER_EXPIRES = std::numeric_limits<double>::infinity();

struct AdLoadOutcome {
    bool fills = true;
    int errorCode = 204;         // reported when the load fails
    double latency = 0.5;        // seconds from the load call to its answer
    double readyLifetime = NEVER_EXPIRES;  // seconds a loaded ad stays ready
};

struct AdShowOutcome {
    bool displayFails = false;
    int displayErrorCode = -23;  // reported when the display fails
    double displayLatency = 0.1; // seconds from the show call to displayed (or display failed)
    double watchSeconds = 5;     // seconds from displayed to the close
    bool closes = true;          // false: the close never comes
    std::optional<double> clickAfter{};  // seconds after displayed; none: no click
    // Rewarded video only: seconds from the close to the reward, negative for before the close
    // (never earlier than displayed); none: no reward. With no close, counted from when it would be.
    std::optional<double> rewardAfterClose = -1.0;
};

// The seeded behaviour of one kind, used when no queued outcome waits.
struct AdProfile {
    float fillRate = 1;                  // chance that a load fills
    std::vector<int> failureCodes{204};  // one is drawn for each failed load
    double minLatency = 0.2, maxLatency = 1.0;  // load latency, seconds
    double readyLifetime = NEVER_EXPIRES;
    float displayFailRate = 0;
    double minWatch = 5, maxWatch = 30;  // seconds on screen
    float clickRate = 0;
    float closeNeverRate = 0;
    // Rewarded video: a reward is missing with rewardMissingRate; else it comes after the close with
    // rewardAfterCloseRate (delay uniform in 0..maxRewardAfterClose s); else 1 s before the close.
    float rewardMissingRate = 0;
    float rewardAfterCloseRate = 0;
    double maxRewardAfterClose = 5;
};

struct InitializationScript {
    bool neverCompletes = false;
    double latency = 0.3;  // seconds from InitializeSdk to the initialised notification
};

class ScriptedAdMediation : public AdMediationSdk {
public:
    // Error codes of the stand-in's own refusals.
    static constexpr int ERROR_NOT_INITIALIZED = -1;
    static constexpr int ERROR_NOT_READY = -24;
    static constexpr double REWARD_BEFORE_CLOSE = 1;  // seconds, the profile's default case

    // The queue is not owned and must outlive this stand-in.
    explicit ScriptedAdMediation(DeliveryQueue& queue, uint64_t seed = 1);
    ~ScriptedAdMediation() override { queue.CancelOwner(this); }

    // --- scripting
    InitializationScript& Initialization() { return initialization; }
    AdProfile& Profile(AdKind kind) { return Unit(kind).profile; }
    void QueueLoad(AdKind kind, AdLoadOutcome outcome) { Unit(kind).loads.push_back(outcome); }
    void QueueShow(AdKind kind, AdShowOutcome outcome) { Unit(kind).shows.push_back(outcome); }
    // The player taps the visible banner: a click notification on the next pump. Ignored when no
    // banner is loaded and visible.
    void ClickBanner();

    // --- what the game did
    const CallJournal& Journal() const { return journal; }
    const std::string& SdkKey() const { return sdkKey; }
    const std::string& UserId() const { return userId; }
    // The game asked to show it and one is loaded: what the player sees.
    bool IsBannerVisible() const { return bannerShown && Unit(AdKind::BANNER).loaded; }
    bool IsBannerLoaded() const { return Unit(AdKind::BANNER).loaded; }
    BannerColor BannerBackground() const { return bannerColor; }
    BannerPosition BannerPlace() const { return bannerPosition; }
    // A full-screen ad is between displayed and its close.
    bool IsShowing(AdKind kind) const { return Unit(kind).showing; }

    // --- the SDK
    void SetSdkKey(const std::string& key) override;
    void SetUserId(const std::string& id) override;
    void SetInitializedHandler(std::function<void()> handler) override { onInitialized = std::move(handler); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized; }
    void SetBannerHandlers(BannerHandlers handlers) override { bannerHandlers = std::move(handlers); }
    void SetInterstitialHandlers(FullScreenAdHandlers handlers) override { interstitialHandlers = std::move(handlers); }
    void SetRewardedHandlers(RewardedAdHandlers handlers) override { rewardedHandlers = std::move(handlers); }
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, BannerColor color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override { Load(AdKind::INTERSTITIAL, "LoadInterstitial", unit); }
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override { Show(AdKind::INTERSTITIAL, "ShowInterstitial", unit); }
    void LoadRewardedAd(const std::string& unit) override { Load(AdKind::REWARDED, "LoadRewardedAd", unit); }
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override { Show(AdKind::REWARDED, "ShowRewardedAd", unit); }
    // The stand-in's debugging screen is one log line: initialised or not, and each unit's state.
    void ShowMediationDebugger() override;

private:
    struct UnitState {
        AdProfile profile;
        std::deque<AdLoadOutcome> loads;
        std::deque<AdShowOutcome> shows;
        std::string unit;
        bool loading = false;
        bool loaded = false;
        double expiresAt = 0;
        bool showing = false;
    };

    UnitState& Unit(AdKind kind) { return units[static_cast<int>(kind)]; }
    const UnitState& Unit(AdKind kind) const { return units[static_cast<int>(kind)]; }
    bool IsReady(AdKind kind) const;
    AdLoadOutcome NextLoad(UnitState& state);
    AdShowOutcome NextShow(AdKind kind, UnitState& state);
    void Load(AdKind kind, const char* call, const std::string& unit);
    void Show(AdKind kind, const char* call, const std::string& unit);
    // Posts a notification of `kind` that is journalled as "On" + prefix + event when delivered.
    void Notify(AdKind kind, double delay, std::string event, std::string detail, std::function<void()> deliver);
    const FullScreenAdHandlers& FullScreenHandlers(AdKind kind) const;
    void Record(std::string name, std::string detail = {}) const;

    DeliveryQueue& queue;
    engine::Random random;
    mutable CallJournal journal;  // ready queries are journalled too
    InitializationScript initialization;
    UnitState units[3];
    std::string sdkKey;
    std::string userId;
    bool initialized = false;
    bool initializing = false;
    bool bannerShown = false;  // ShowBanner came after the last HideBanner
    BannerColor bannerColor;
    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
    std::function<void()> onInitialized;
    BannerHandlers bannerHandlers;
    FullScreenAdHandlers interstitialHandlers;
    RewardedAdHandlers rewardedHandlers;
};

}  // namespace platform
