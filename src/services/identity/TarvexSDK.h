#pragma once
// A few platform services behind one static face: the world's device (platform::Device) and the
// publisher's companion library (platform::CompanionLibrary), both services of the world. Everything
// answers safely when the world has neither: offline, nothing installed, no country, no toast.
#include <string>

namespace engine {
class World;
}

namespace Tarvex::SDK {

class TarvexSDK {
public:
    static bool IsInternetConnected(const engine::World* world);
    static bool IsAppInstalled(const engine::World* world, const std::string& bundleID);
    // The country code as the companion library gives it; empty (with a log) when it cannot tell.
    static std::string GetCountryCode(const engine::World* world);
    static void ShowToast(const engine::World* world, const std::string& message);
    static std::string GetVersion() { return "0.1.5"; }
    static std::string GetUIFA() { return "UNKNOW"; }
    static bool IsAdvertisingTrackingEnabled() { return false; }
    static bool IsOtherAudioSourcesPlaying() { return false; }
    static void ShowReview() {}
};

}  // namespace Tarvex::SDK
