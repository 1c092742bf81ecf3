#pragma once
// A few platform services behind one static face, for callers that have no device at hand (the
// sound system, cross-promotion, screens). Everything answers safely while no device is installed:
// offline, nothing installed, no country, no toast.
#include <string>

#include "platform/device/CompanionLibrary.h"

namespace Tarvex::SDK {

class TarvexSDK {
public:
    // The companion library the country comes from; not owned, installed once at start (null to
    // uninstall before it dies).
    static void SetCompanionLibrary(platform::CompanionLibrary* library);

    static bool IsInternetConnected();
    static bool IsAppInstalled(const std::string& bundleID);
    // The country code as the companion library gives it; empty (with a log) when it cannot tell.
    static std::string GetCountryCode();
    static void ShowToast(const std::string& message);
    static std::string GetVersion() { return "0.1.5"; }
    static std::string GetUIFA() { return "UNKNOW"; }
    static bool IsAdvertisingTrackingEnabled() { return false; }
    static bool IsOtherAudioSourcesPlaying() { return false; }
    static void ShowReview() {}
};

}  // namespace Tarvex::SDK
