/*
 * Runs the game's banner, interstitial and rewarded video ads over one ad SDK. SetServices has to
 * come before Initialize, which starts the SDK; the SDK's notification then sets up each kind of
 * ad and requests its first ad. SDK notifications mostly just set flags and send tracking events,
 * while OnUpdate makes the retries, delayed banner shows and expiry checks when they fall due. A
 * full-screen ad also gets a task that waits frame by frame for its flag to clear, then requests
 * the next ad and calls the game back.
 */
#include "ads/AdMediation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "services/tracking/EventsDef.h"
#include "services/tracking/TrackingManager.h"
#include "shell/persistence/Logger.h"

namespace Ads {

namespace {

using Tarvex::Logger;
using Tarvex::SDK::EventsDef;

constexpr const char* TAG = "[Ad Mediation]";
// The three tags from here on mark failures of one kind of ad. Other lines, a rewarded video that
// fails to display among them, go under TAG.
constexpr const char* BANNER_TAG = "[Ad Mediation Banner]";
constexpr const char* INTERSTITIAL_TAG = "[Ad Mediation Interstitial]";
constexpr const char* REWARDED_TAG = "[Ad Mediation RV]";

}  // namespace

void AdMediation::SetServices(AdServices value) {
    services = value;
    tracking = value.tracking;
}

// Retries, pacing, the reward window and the expiry check all compare times taken from here, so
// the source must not change during a run: a due time from one clock means nothing on another.
double AdMediation::Now() const { return services.clock ? services.clock->Now() : Time().unscaledTime; }

// Without a tracking manager the event is dropped, so callers need no check of their own.
void AdMediation::Track(const char* eventName, const std::string& value, const std::string& level) {
    if (Tarvex::SDK::TrackingManager* t = tracking.Get()) t->SendEvent(eventName, value, level);
}

void AdMediation::RaiseLoading(bool visible) {
    if (Events::BoolEvent* channel = LoadingEvent.Get()) channel->Raise(visible);
}

// ---------------------------------------------------------------- start

void AdMediation::Initialize(const std::string& key) {
    // The game ships on one platform; the other platform's units stay for the data it shares.
    bannerAdUnit = androidBannerAdUnit;
    interstitialAdUnit = androidInterstitialAdUnit;
    rewardedVideoAdUnit = androidRewardedVideoAdUnit;
    bannerStats.Reset();
    interstitialStats.Reset();
    rewardedVideoStats.Reset();
    // Leaving here keeps isInitialize false: an interstitial request then calls back at once and a
    // rewarded video request reports no reward, so the game goes on without ads.
    if (!services.sdk) {
        Logger::Error("No ad-mediation SDK: ads stay off", TAG);
        return;
    }
    // OnDestroy reads this flag to know whether there are handlers of ours to take back out of the
    // SDK.
    isSdkStarted = true;
    // Set before InitializeSdk, so that the notification finds its handler however soon it comes.
    services.sdk->SetInitializedHandler([this] { OnSdkInitialized(); });
    services.sdk->SetSdkKey(key);
    services.sdk->InitializeSdk();
}

// Each set-up has its own flag, so a repeated notification neither replaces the handlers nor
// requests a second first ad. isInitialize is set last and opens the way for interstitials and the
// expiry check.
void AdMediation::OnSdkInitialized() {
    SetUpBanner();
    SetUpInterstitial();
    SetUpRewardedVideo();
    isInitialize = true;
}

void AdMediation::SetUserID(const std::string& txUID) {
    if (services.sdk) services.sdk->SetUserId(txUID);
}

void AdMediation::SetAdsFrequency(const std::optional<Tarvex::AdsFrequencyDef>& def) {
    // An absent definition keeps the frequency in force. A given one is normalized first, because
    // the retry and pacing code is handed these values as they are.
    if (def) adsFrequency = NormalizedAdsFrequency(*def);
}

void AdMediation::OnUpdate() {
    const double now = Now();
    // A failed load only notes a time in its retry object; the new request is made here, on the
    // first update at or after that time.
    if (bannerRetry.TakeDueReload(now)) LoadBanner();
    if (interstitialRetry.TakeDueReload(now)) LoadInterstitial();
    if (rewardedVideoRetry.TakeDueReload(now)) LoadRewardedVideo();
    // ShowBanner returns early while a show is pending, so the due one has to be taken off before
    // the call.
    if (bannerPacing.TakeDueShow(now)) ShowBanner();
    ReloadExpiredAds(now);
}

void AdMediation::ReloadExpiredAds(double now) {
    // isInitialize is set only by the SDK's own notification, which is why the checks below use
    // the SDK without a null test.
    if (!isInitialize || now < nextExpiryCheck) return;
    // Counted from now and not from the missed due time: a check due at 100 that runs at 107 sets
    // the next one to 107 plus the interval, so a long gap leads to one check and not to a burst.
    nextExpiryCheck = now + EXPIRY_CHECK_SECONDS;
    // Without this an expired ad would block its kind for the rest of the run: nothing else reloads
    // an ad that the game still believes loaded.
    if (isInterstitialLoaded && !isShowingInterstitial && !services.sdk->IsInterstitialReady(interstitialAdUnit)) {
        Logger::Important("Interstitial expired, loading another", TAG);
        // Cleared before the request, so that later checks leave this kind alone until the new ad
        // reports itself loaded.
        isInterstitialLoaded = false;
        LoadInterstitial();
    }
    if (isRewardedVideoLoaded && !isRewardedVideoShowing && !services.sdk->IsRewardedAdReady(rewardedVideoAdUnit)) {
        Logger::Important("Rewarded video expired, loading another", TAG);
        isRewardedVideoLoaded = false;
        LoadRewardedVideo();
    }
}

void AdMediation::OnApplicationPause(bool paused) {
    // Noted even when no banner is wanted, since a banner that loads during the pause looks at it.
    isAppPaused = paused;
    if (!shouldShowBanner) return;
    if (paused) {
        // Goes to the SDK directly: our own HideBanner would also clear shouldShowBanner, and the
        // banner would stay away after the resume.
        if (services.sdk) services.sdk->HideBanner(bannerAdUnit);
    } else {
        ShowBanner();
    }
}

void AdMediation::OnDestroy() {
    // The SDK outlives us; its notifications must not reach a dead component.
    if (!services.sdk || !isSdkStarted) return;
    services.sdk->SetInitializedHandler({});
    services.sdk->SetBannerHandlers({});
    services.sdk->SetInterstitialHandlers({});
    services.sdk->SetRewardedHandlers({});
}

// ---------------------------------------------------------------- banner

void AdMediation::SetUpBanner() {
    if (isBannerSetup) return;
    isBannerSetup = true;
    platform::BannerHandlers handlers;
    handlers.onLoaded = [this](const std::string&) { OnBannerLoaded(); };
    handlers.onLoadFailed = [this](const std::string&, int code) { OnBannerLoadFailed(code); };
    handlers.onClicked = [this](const std::string&) {
        Logger::Important("Banner Clicked", TAG);
        Track(EventsDef::CLICKED_BANNER);
    };
    // The handlers go in before the first request, so that its result cannot be missed.
    services.sdk->SetBannerHandlers(std::move(handlers));
    bannerPacing.SetUp(Now());
    // With ads off the first load is left to TurnOnAds, which finds the banner set up but not
    // loaded and requests it then.
    if (!isAdsTurnedOff) LoadBanner();
}

void AdMediation::LoadBanner() {
    if (!services.sdk) return;
    // Noted before the SDK is called, so that even an immediate answer finds its request in the
    // statistics.
    bannerStats.OnLoadRequest(Now());
    services.sdk->CreateBanner(bannerAdUnit, platform::BannerPosition::BOTTOM_CENTER);
    services.sdk->SetBannerBackgroundColor(
        bannerAdUnit, {bannerBackground.r, bannerBackground.g, bannerBackground.b, bannerBackground.a});
}

void AdMediation::OnBannerLoaded() {
    Logger::Important("Banner Load", TAG);
    Track(EventsDef::LOADED_BANNER, bannerStats.EventValue(Now()), bannerStats.Level());
    // Has to be set before ShowBanner, which passes only a loaded banner to the SDK.
    isBannerLoaded = true;
    if (!shouldShowBanner || isAppPaused) {
        services.sdk->HideBanner(bannerAdUnit);
    } else {
        ShowBanner();
    }
}

void AdMediation::OnBannerLoadFailed(int errorCode) {
    Logger::Error("Failed to load with error code: " + std::to_string(errorCode), BANNER_TAG);
    bannerRetry.OnLoadFailed(Now(), adsFrequency);
}

// Shows the banner now, plans it for later, or only remembers that it is wanted. With 3 seconds of
// delay left at time 20 the show is planned for 23; calls until then return at once, and OnUpdate
// calls again when it is due. With ads off the wish is not remembered either.
void AdMediation::ShowBanner() {
    if (isAdsTurnedOff || bannerPacing.IsShowPending()) return;
    if (isBannerLoaded && !isAppPaused && services.sdk) {
        const double now = Now();
        const double delay = bannerPacing.DelayBeforeShow(now, adsFrequency.Banner);
        if (delay <= 0) {
            services.sdk->ShowBanner(bannerAdUnit);
        } else {
            bannerPacing.SchedulePendingShow(now + delay);
        }
    }
    // Also before the banner has loaded or while paused: a banner that comes later is then shown.
    shouldShowBanner = true;
}

void AdMediation::HideBanner() {
    // Clearing the wish keeps a banner hidden that loads later, and keeps a resume from bringing
    // it back.
    shouldShowBanner = false;
    if (services.sdk) services.sdk->HideBanner(bannerAdUnit);
}

// Stops banners and interstitials. Rewarded videos do not look at this flag and stay available.
void AdMediation::TurnOffAds() {
    if (services.sdk) services.sdk->HideBanner(bannerAdUnit);
    isAdsTurnedOff = true;
}

void AdMediation::ShowMediationDebugger() {
    if (services.sdk) services.sdk->ShowMediationDebugger();
}

void AdMediation::TurnOnAds() {
    isAdsTurnedOff = false;
    if (isBannerLoaded) {
        ShowBanner();
    } else if (isBannerSetup) {  // before set-up, the set-up loads the banner itself
        LoadBanner();
    }
}

// ---------------------------------------------------------------- interstitial

void AdMediation::SetUpInterstitial() {
    if (isInterstitialSetup) return;
    isInterstitialSetup = true;
    platform::FullScreenAdHandlers handlers;
    handlers.onLoaded = [this](const std::string&) { OnInterstitialLoaded(); };
    handlers.onLoadFailed = [this](const std::string&, int code) { OnInterstitialLoadFailed(code); };
    handlers.onDisplayed = [this](const std::string&) { OnInterstitialDisplayed(); };
    handlers.onDisplayFailed = [this](const std::string&, int code) { OnInterstitialDisplayFailed(code); };
    handlers.onClicked = [this](const std::string&) {
        Logger::Important("Interstitial Clicked", TAG);
        Track(EventsDef::CLICKED_INTERSTITIAL);
    };
    handlers.onHidden = [this](const std::string&) { OnInterstitialHidden(); };
    services.sdk->SetInterstitialHandlers(std::move(handlers));
    // Requested only once the handlers are in place, as the answer comes through them.
    LoadInterstitial();
    // The first interstitial of a run comes no earlier than the interval after the SDK started.
    interstitialPacing.MarkSeen(Now());
}

void AdMediation::LoadInterstitial() {
    if (!services.sdk) return;
    Logger::Important(std::string(TAG) + "Request Load Interstitial");
    interstitialStats.OnLoadRequest(Now());
    services.sdk->LoadInterstitial(interstitialAdUnit);
}

void AdMediation::OnInterstitialLoaded() {
    Logger::Important("Interstitial Loaded and Ready", TAG);
    Track(EventsDef::LOADED_INTERSTITIAL, interstitialStats.EventValue(Now()), interstitialStats.Level());
    isInterstitialLoaded = true;
}

void AdMediation::OnInterstitialLoadFailed(int errorCode) {
    Logger::Error("Failed to loaded with error code: " + std::to_string(errorCode), INTERSTITIAL_TAG);
    interstitialRetry.OnLoadFailed(Now(), adsFrequency);
}

void AdMediation::OnInterstitialDisplayed() {
    Logger::Important("OnInterstitialDisplayedEvent", TAG);
    Track(EventsDef::IMPRESSION_INTERSTITIAL, interstitialStats.EventValue(Now()), interstitialStats.Level());
}

// Only clears the flag. The waiting task sees that on a later frame and does the rest, so the
// game's callback does not run inside the SDK's notification.
void AdMediation::OnInterstitialHidden() {
    Track(EventsDef::CLOSED_INTERSTITIAL);
    Logger::Important(std::string(TAG) + "InterstitialAdClosed");
    isShowingInterstitial = false;
}

void AdMediation::OnInterstitialDisplayFailed(int errorCode) {
    Logger::Error("Failed to display with error code:" + std::to_string(errorCode), INTERSTITIAL_TAG);
    // Ends the wait just as closing does: the callback still runs, another ad is requested, and
    // the interval counts from this moment although the display failed.
    isShowingInterstitial = false;
}

bool AdMediation::IsInterstitialReachFrequency() const {
    return interstitialPacing.IsReachFrequency(Now(), adsFrequency.Interstitial);
}

// The callback runs after the ad has closed or, when none can be shown, at once, so a caller can
// hang its next step on it. A call made while an interstitial is showing is ignored, callback
// included.
void AdMediation::ShowInterstitial(std::function<void()> callbackClosed) {
    if (isShowingInterstitial) return;
    // The order matters: asking for the skip uses it up, and that happens before the ad itself is
    // looked at. The first request after a rewarded video therefore spends the skip even if no
    // interstitial is loaded; the next one is judged by load state and interval.
    if (!isAdsTurnedOff && isInitialize && !interstitialPacing.TakeSkipAfterRewardedVideo() &&
        isInterstitialLoaded && services.sdk->IsInterstitialReady(interstitialAdUnit) &&
        IsInterstitialReachFrequency()) {
        interstitialRetry.ResetCount();
        isInterstitialLoaded = false;
        // Moved only after every test has passed, because the refusal path below still needs the
        // callback.
        InterstitialClosedCallback = std::move(callbackClosed);
        services.sdk->ShowInterstitial(interstitialAdUnit);
        isShowingInterstitial = true;
        waitingInterstitial.Stop();
        waitingInterstitial = StartTask(StartWaitingInterstitial());
        return;
    }
    if (callbackClosed) callbackClosed();
}

engine::Task AdMediation::StartWaitingInterstitial() {
    while (isShowingInterstitial) co_await engine::NextFrame();
    // Settle before calling back: the callback may well ask for the next ad.
    std::function<void()> callback = std::exchange(InterstitialClosedCallback, nullptr);
    interstitialPacing.MarkSeen(Now());
    LoadInterstitial();
    if (callback) callback();
}

// ---------------------------------------------------------------- rewarded video

void AdMediation::SetUpRewardedVideo() {
    if (isRewardedVideoSetup) return;
    isRewardedVideoSetup = true;
    platform::RewardedAdHandlers handlers;
    handlers.onLoaded = [this](const std::string&) { OnRewardedVideoLoaded(); };
    handlers.onLoadFailed = [this](const std::string&, int code) { OnRewardedVideoLoadFailed(code); };
    handlers.onDisplayed = [this](const std::string&) { OnRewardedVideoDisplayed(); };
    handlers.onDisplayFailed = [this](const std::string&, int code) { OnRewardedVideoDisplayFailed(code); };
    handlers.onClicked = [this](const std::string&) {
        Logger::Important("Rewarded Video Clicked", TAG);
        Track(EventsDef::CLICKED_REWARDED_VIDEO);
    };
    handlers.onHidden = [this](const std::string&) { OnRewardedVideoHidden(); };
    // The reward's kind and amount are ignored: the game learns only whether the video was paid.
    handlers.onReceivedReward = [this](const std::string&, const platform::AdReward&) {
        OnRewardedVideoReceivedReward();
    };
    services.sdk->SetRewardedHandlers(std::move(handlers));
    LoadRewardedVideo();
}

void AdMediation::LoadRewardedVideo() {
    if (!services.sdk) return;
    rewardedVideoStats.OnLoadRequest(Now());
    services.sdk->LoadRewardedAd(rewardedVideoAdUnit);
}

void AdMediation::OnRewardedVideoLoaded() {
    Logger::Important("RewardedVideoAdLoaded : " + rewardedVideoAdUnit, TAG);
    Track(EventsDef::LOADED_REWARDED_VIDEO, rewardedVideoStats.EventValue(Now()), rewardedVideoStats.Level());
    // Set before the actions run: one that shows the video straight away clears the flag again,
    // and setting it afterwards would undo that.
    isRewardedVideoLoaded = true;
    std::erase_if(rewardedVideoLoadedCallback, [](const LoadedAction& a) { return !a.owner; });
    // An action may register or unregister others; this round calls the ones present now.
    const std::vector<LoadedAction> actions = rewardedVideoLoadedCallback;
    for (const LoadedAction& entry : actions) {
        // The owner is tested again although dead ones were just removed, since an earlier action
        // in this round may have destroyed a later owner.
        if (entry.owner && entry.action) entry.action();
    }
    if (RewardedVideoStatusChange) RewardedVideoStatusChange(true);
}

void AdMediation::OnRewardedVideoLoadFailed(int errorCode) {
    Logger::Error("Failed to loaded with error code: " + std::to_string(errorCode), REWARDED_TAG);
    rewardedVideoRetry.OnLoadFailed(Now(), adsFrequency);
}

void AdMediation::OnRewardedVideoDisplayed() {
    // Makes the next interstitial request pass without an ad, so the player does not get two in a
    // row.
    interstitialPacing.NoteRewardedVideoShown();
    Logger::Important("Rewarded Video Showed", TAG);
    Track(EventsDef::IMPRESSION_REWARDED_VIDEO, rewardedVideoStats.EventValue(Now()), rewardedVideoStats.Level());
}

void AdMediation::OnRewardedVideoReceivedReward() {
    Track(EventsDef::VIDEO_REWARD_RECEIVED);
    Logger::Important("RewardedVideoAdRewarded : " + rewardedVideoAdUnit, TAG);
    // Nothing is paid here. The waiting task reads the window after the video has closed, so the
    // reward may come before or after the closing.
    rewardWindow.OnRewardReceived();
}

void AdMediation::OnRewardedVideoHidden() {
    Logger::Important("RewardedVideoAdClosed", TAG);
    Track(EventsDef::CLOSED_REWARDED_VIDEO);
    isRewardedVideoShowing = false;
}

void AdMediation::OnRewardedVideoDisplayFailed(int errorCode) {
    Logger::Error("RewardedVideoAdShowFailed: " + std::to_string(errorCode), TAG);
    isRewardedVideoShowing = false;
    // The flag only ends the first wait; whether to pay is asked of the window, so it has to hear
    // of the failure as well.
    rewardWindow.OnDisplayFailed();
}

bool AdMediation::IsRewardedVideoReady() const {
    // Asks the SDK and not isRewardedVideoLoaded, which stays true for an expired ad until the
    // next expiry check.
    return services.sdk && isRewardedVideoSetup && services.sdk->IsRewardedAdReady(rewardedVideoAdUnit);
}

void AdMediation::ShowRewardedVideo(std::function<void(bool)> rewardedCallback, std::function<void()> closedCallback) {
    if (isRewardedVideoShowing) return;
    // Both callbacks still run, the result first and the closing second. After a video that was
    // shown the order is the other way round, so callers must not rely on either.
    if (!IsRewardedVideoReady()) {
        if (rewardedCallback) rewardedCallback(false);
        if (closedCallback) closedCallback();
        return;
    }
    RaiseLoading(true);
    rewardedVideoCallback = std::move(rewardedCallback);
    rewardedVideoClosedCallback = std::move(closedCallback);
    // Opened afresh, so that a reward noted for an earlier video cannot pay for this one.
    rewardWindow.Open();
    isRewardedVideoLoaded = false;
    // Set before the SDK is called, so that a display failure reported from within that call is
    // not overwritten.
    isRewardedVideoShowing = true;
    services.sdk->ShowRewardedAd(rewardedVideoAdUnit);
    waitingRewardedVideo.Stop();
    waitingRewardedVideo = StartTask(StartWaitingRewardedVideo());
}

// Waits twice: until the video is gone, then until the window has an outcome. If the video closes
// at 50 and the reward arrives at 50.4 while the window is still pending, the next frame pays; if
// the window runs out first, the game is told false.
engine::Task AdMediation::StartWaitingRewardedVideo() {
    while (isRewardedVideoShowing) co_await engine::NextFrame();
    if (std::function<void()> closed = std::exchange(rewardedVideoClosedCallback, nullptr)) closed();
    if (RewardedVideoStatusChange) RewardedVideoStatusChange(false);
    // The reward may still be on its way; the wait is counted from here.
    rewardWindow.StartCountdown(Now());
    while (rewardWindow.Outcome(Now()) == RewardOutcome::PENDING) co_await engine::NextFrame();
    const bool paid = rewardWindow.Outcome(Now()) == RewardOutcome::REWARDED;
    // The loading sign has been up since the request and comes down only here, so it also covers
    // the wait for a late reward.
    RaiseLoading(false);
    // The callback is taken out, the window opened again and the next video requested before the
    // game is called, so a callback that asks for another video finds nothing left over from this
    // one.
    std::function<void(bool)> rewarded = std::exchange(rewardedVideoCallback, nullptr);
    rewardWindow.Open();
    LoadRewardedVideo();
    if (rewarded) rewarded(paid);
}

void AdMediation::RegisterRewardedLoadedCallback(engine::Object* owner, std::function<void()> action) {
    if (!owner || !action) return;
    const engine::Ref<engine::Object> ref(owner);
    const bool known = std::any_of(rewardedVideoLoadedCallback.begin(), rewardedVideoLoadedCallback.end(),
                                   [&](const LoadedAction& a) { return a.owner == ref; });
    // An owner has one action at most: a second registration is dropped and the first stays in
    // force.
    if (!known) rewardedVideoLoadedCallback.push_back({ref, std::move(action)});
}

void AdMediation::UnRegisterRewardedLoadedCallback(engine::Object* owner) {
    const engine::Ref<engine::Object> ref(owner);
    std::erase_if(rewardedVideoLoadedCallback, [&](const LoadedAction& a) { return a.owner == ref; });
}

void AdMediation::Describe(engine::TypeBuilder& t) {
    // The quoted names are registered apart from the member names, so renaming a member need not
    // change them. The iOS units are described too, though Initialize takes only the Android ones.
    t.Field<&AdMediation::bannerBackground>("bannerBackground")
        .Field<&AdMediation::androidBannerAdUnit>("androidBannerAdUnit")
        .Field<&AdMediation::androidInterstitialAdUnit>("androidInterstitialAdUnit")
        .Field<&AdMediation::androidRewardedVideoAdUnit>("androidRewardedVideoAdUnit")
        .Field<&AdMediation::iosBannerAdUnit>("iosBannerAdUnit")
        .Field<&AdMediation::iosInterstitialAdUnit>("iosInterstitialAdUnit")
        .Field<&AdMediation::iosRewardedVideoAdUnit>("iosRewardedVideoAdUnit")
        .Field<&AdMediation::LoadingEvent>("LoadingEvent");
}

}  // namespace Ads

ENGINE_REGISTER_COMPONENT(Ads::AdMediation, "Ads.AdMediation")
