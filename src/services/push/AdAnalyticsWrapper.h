#pragma once
// The ad-analytics SDK's front end: initialised at boot with the game's key and told the user id
// once per run. Static, like the SDK behind it; main thread only.
#include <string>

#include "platform/sdk/AdAnalytics.h"

namespace Tarvex {

class AdAnalyticsWrapper {
public:
    // The run's SDK; not owned, must outlive its use (null to uninstall). Installing one starts a
    // new run: no user id has been passed on to it yet.
    static void SetSdk(platform::AdAnalytics* sdk);

    static void Initialize(const std::string& appKey);
    // Passes `txuid` on as an extra user id, unless it is empty or an id was passed on already.
    static void AddExtraUserID(const std::string& txuid);
    // The same through the SDK's change-user call; the two share the once-per-run rule.
    static void ChangeUserID(const std::string& txuid);

    static bool HadInitUserID() { return hadInitUserID; }

private:
    inline static platform::AdAnalytics* sdk = nullptr;
    inline static bool hadInitUserID = false;
};

}  // namespace Tarvex
