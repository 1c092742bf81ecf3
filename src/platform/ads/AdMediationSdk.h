#pragma once
// The ad-mediation SDK as the game's ad layer drives it: initialisation with a key and a user id,
// one banner unit (create, background colour, show, hide) and two full-screen units, interstitial
// and rewarded video (load, ready, show). Every notification arrives on the main thread on a later
// frame, never inside the call that caused it.
#include <functional>
#include <string>

namespace platform {

enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

struct BannerColor {
    float r = 0, g = 0, b = 0, a = 0;  // 0 to 1 each
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// A missing handler is skipped.
struct BannerHandlers {
    std::function<void(const std::string& unit)> onLoaded{};
    std::function<void(const std::string& unit, int errorCode)> onLoadFailed{};
    std::function<void(const std::string& unit)> onClicked{};
};

struct FullScreenAdHandlers {
    std::function<void(const std::string& unit)> onLoaded{};
    std::function<void(const std::string& unit, int errorCode)> onLoadFailed{};
    std::function<void(const std::string& unit)> onDisplayed{};
    std::function<void(const std::string& unit, int errorCode)> onDisplayFailed{};
    std::function<void(const std::string& unit)> onClicked{};
    std::function<void(const std::string& unit)> onHidden{};  // the player closed the ad
};

struct RewardedAdHandlers : FullScreenAdHandlers {
    // May come before the close, after it, or not at all.
    std::function<void(const std::string& unit, const AdReward& reward)> onReceivedReward{};
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;  // allowed before or after initialisation
    virtual void SetInitializedHandler(std::function<void()> handler) = 0;
    // The handler runs once the SDK is ready (late, or never when it cannot start).
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Handlers are replaced, not added to.
    virtual void SetBannerHandlers(BannerHandlers handlers) = 0;
    virtual void SetInterstitialHandlers(FullScreenAdHandlers handlers) = 0;
    virtual void SetRewardedHandlers(RewardedAdHandlers handlers) = 0;

    // Creating the banner loads it; a new create (after a failure) loads again. It stays hidden until
    // ShowBanner.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, BannerColor color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    // Without a ready ad the SDK answers with a display failure.
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    // Opens the SDK's own screen that shows how it is set up and what it has loaded (for testers).
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace platform
