#pragma once
// The game's one way to advertising: a bottom banner for the whole run, interstitials between levels
// and rewarded videos the player chooses to watch. It drives the ad-mediation SDK, keeps the pacing
// (first banner delay, least time between interstitials, no interstitial right after a rewarded
// video), reloads failed ads with a back-off, decides whether a rewarded video really paid out, and
// reports the ad events to tracking.
//
// Callers get their callbacks on the main thread, never inside the request that asked, except when
// no ad can be shown: then the callbacks come at once. A request while the same kind of ad is on
// screen is ignored without callbacks.
//
// Where the game asks (each caller owns its condition): boot end ShowBanner; the results screen
// ShowInterstitial on Next and after the payout, and ShowRewardedVideo for triple money; the level
// host ShowInterstitial on replay and ShowRewardedVideo on skip; the shop and the gift box
// ShowRewardedVideo. Debug mode calls TurnOffAds.
//
// One persistent component for the whole run (AdMediation::Instance()). Every time it keeps is
// seconds on the ad clock: the world's unscaled time unless a clock is given.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ads/AdPacing.h"
#include "ads/AdRequestStats.h"
#include "ads/AdRetryPolicy.h"
#include "ads/RewardWindow.h"
#include "engine/core/Task.h"
#include "engine/events/Events.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/sdk/Clock.h"
#include "services/config/GameConfig.h"
#include "shell/singleton/Singletons.h"

namespace Tarvex::SDK {
class TrackingManager;
}

namespace Ads {

// What the ads talk to. Nothing is owned.
struct AdServices {
    platform::AdMediationSdk* sdk = nullptr;          // must outlive the component; null: no ad ever shows
    Tarvex::SDK::TrackingManager* tracking = nullptr;  // null: ad events are not sent
    const platform::Clock* clock = nullptr;           // must outlive the component; null: unscaled world time
};

class AdMediation : public Tarvex::Utilities::SingletonPersistent<AdMediation> {
public:
    // How often a loaded interstitial or rewarded video is asked whether it is still ready: the SDK
    // lets a loaded ad expire without telling, and an expired one is loaded again.
    static constexpr double EXPIRY_CHECK_SECONDS = 5;

    // --- settings (scene data unless noted)
    glm::vec4 bannerBackground{225.0f / 255.0f, 225.0f / 255.0f, 225.0f / 255.0f, 0.0f};  // behind the banner
    std::string androidBannerAdUnit, androidInterstitialAdUnit, androidRewardedVideoAdUnit;
    std::string iosBannerAdUnit, iosInterstitialAdUnit, iosRewardedVideoAdUnit;
    // Raised true while a rewarded video is on screen or awaiting its reward, false once it settled
    // (a loading overlay listens). May be unset.
    engine::Ref<Events::BoolEvent> LoadingEvent;
    // Code only: told true whenever a rewarded video has loaded and false when one closes. May be empty.
    std::function<void(bool)> RewardedVideoStatusChange;

    // Before Initialize.
    void SetServices(AdServices value);

    // Takes this platform's three ad units, hands the key to the SDK and starts it. The banner,
    // interstitial and rewarded-video units are set up once, when the SDK reports it is ready.
    void Initialize(const std::string& key);
    void SetUserID(const std::string& txUID);
    // No record (nullopt) keeps the current pacing; a record applies to the next decision.
    void SetAdsFrequency(const std::optional<Tarvex::AdsFrequencyDef>& def);
    // The pacing in use: a new record until the configuration supplies one.
    const Tarvex::AdsFrequencyDef& AdsFrequency() const { return adsFrequency; }

    // The game wants the banner: shown once loaded and the first delay `Banner` has passed.
    void ShowBanner();
    void HideBanner();
    // Debug mode: the banner goes and interstitials are refused; rewarded videos stay available.
    void TurnOffAds();
    void TurnOnAds();
    // The SDK's own debugging screen (the console's "show_mediation"); nothing without an SDK.
    void ShowMediationDebugger();

    // Shows an interstitial when one is loaded and the pacing allows, and calls `callbackClosed`
    // when it is over; otherwise calls it at once. Ignored while an interstitial is on screen.
    void ShowInterstitial(std::function<void()> callbackClosed);
    bool IsInterstitialReachFrequency() const;

    bool IsRewardedVideoReady() const;
    // Shows a rewarded video: `closedCallback()` when the player closed it, then
    // `rewardedCallback(paid)` once the reward is known (up to RewardWindow::REWARD_WAIT_SECONDS after
    // the close). No video ready: rewardedCallback(false), then closedCallback(), at once. Ignored
    // while a video is on screen. Either callback may be empty.
    void ShowRewardedVideo(std::function<void(bool)> rewardedCallback, std::function<void()> closedCallback);
    // `action` runs whenever a rewarded video has loaded, in registration order, as long as `owner`
    // lives. One action per owner: registering again keeps the first.
    void RegisterRewardedLoadedCallback(engine::Object* owner, std::function<void()> action);
    void UnRegisterRewardedLoadedCallback(engine::Object* owner);

    // --- state
    bool IsInitialize() const { return isInitialize; }
    bool IsAdsTurnedOff() const { return isAdsTurnedOff; }
    bool ShouldShowBanner() const { return shouldShowBanner; }
    bool IsBannerLoaded() const { return isBannerLoaded; }
    bool IsInterstitialLoaded() const { return isInterstitialLoaded; }
    bool IsShowingInterstitial() const { return isShowingInterstitial; }
    bool IsRewardedVideoShowing() const { return isRewardedVideoShowing; }
    // A rewarded video was displayed since the last interstitial request.
    bool IsShowVideoRewarded() const { return interstitialPacing.IsSkipPending(); }
    const std::string& BannerAdUnit() const { return bannerAdUnit; }
    const std::string& InterstitialAdUnit() const { return interstitialAdUnit; }
    const std::string& RewardedVideoAdUnit() const { return rewardedVideoAdUnit; }

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    struct LoadedAction {
        engine::Ref<engine::Object> owner;
        std::function<void()> action;
    };

    double Now() const;
    void Track(const char* eventName, const std::string& value = {}, const std::string& level = {});
    void RaiseLoading(bool visible);
    void OnSdkInitialized();
    void ReloadExpiredAds(double now);

    void SetUpBanner();
    void LoadBanner();
    void OnBannerLoaded();
    void OnBannerLoadFailed(int errorCode);

    void SetUpInterstitial();
    void LoadInterstitial();
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialDisplayed();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed(int errorCode);
    engine::Task StartWaitingInterstitial();

    void SetUpRewardedVideo();
    void LoadRewardedVideo();
    void OnRewardedVideoLoaded();
    void OnRewardedVideoLoadFailed(int errorCode);
    void OnRewardedVideoDisplayed();
    void OnRewardedVideoReceivedReward();
    void OnRewardedVideoHidden();
    void OnRewardedVideoDisplayFailed(int errorCode);
    engine::Task StartWaitingRewardedVideo();

    AdServices services;
    Tarvex::AdsFrequencyDef adsFrequency;
    engine::Ref<Tarvex::SDK::TrackingManager> tracking;
    std::string bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit;

    bool isSdkStarted = false;  // our handlers are on the SDK
    bool isInitialize = false;
    bool isAdsTurnedOff = false;
    bool isAppPaused = false;
    double nextExpiryCheck = 0;

    bool isBannerSetup = false;
    bool isBannerLoaded = false;
    bool shouldShowBanner = false;
    BannerPacing bannerPacing;
    AdRetryPolicy bannerRetry{RetryRun::BELOW_LIMIT};
    AdRequestStats bannerStats;

    bool isInterstitialSetup = false;
    bool isInterstitialLoaded = false;
    bool isShowingInterstitial = false;
    InterstitialPacing interstitialPacing;
    AdRetryPolicy interstitialRetry{RetryRun::UP_TO_LIMIT};
    AdRequestStats interstitialStats;
    std::function<void()> InterstitialClosedCallback;
    engine::TaskHandle waitingInterstitial;

    bool isRewardedVideoSetup = false;
    bool isRewardedVideoLoaded = false;
    bool isRewardedVideoShowing = false;
    RewardWindow rewardWindow;
    AdRetryPolicy rewardedVideoRetry{RetryRun::UP_TO_LIMIT};
    AdRequestStats rewardedVideoStats;
    std::function<void(bool)> rewardedVideoCallback;
    std::function<void()> rewardedVideoClosedCallback;
    std::vector<LoadedAction> rewardedVideoLoadedCallback;
    engine::TaskHandle waitingRewardedVideo;
};

}  // namespace Ads
