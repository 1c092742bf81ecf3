#pragma once
// The phone as the game's services see it: identity texts, the advertising id and its tracking flag,
// network reachability, the package manager, and the system's browser/store and toast.
//
// The device is a service of the world (World::SetService<platform::Device>): the launcher provides
// the real one, tests a stand-in, and every component reaches it through its own world.
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace platform {

enum class NetworkReachability { NOT_REACHABLE, VIA_CARRIER, VIA_LOCAL_AREA };

struct AdvertisingIdAnswer {
    std::string id;               // may be empty (tracking limited, or the platform had none)
    bool trackingEnabled = false; // false also when the platform could not tell
    std::string error;            // empty unless the platform reported a problem
};

class Device {
public:
    using AdvertisingIdCallback = std::function<void(const AdvertisingIdAnswer&)>;

    virtual ~Device() = default;

    virtual std::string DeviceModel() const = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;
    virtual std::string OperatingSystem() const = 0;  // e.g. "Android OS 13 / API-33"
    virtual std::string PackageId() const = 0;        // this game's package id
    // The language's English name ("German", "ChineseTraditional"), as localisation expects it.
    virtual std::string SystemLanguage() const = 0;

    // Asks for the advertising id. Returns false when the platform cannot be asked (no callback then);
    // otherwise `answer` runs once on a later frame, or never when the platform does not answer.
    virtual bool RequestAdvertisingId(AdvertisingIdCallback answer) = 0;

    virtual NetworkReachability Reachability() const = 0;
    bool IsInternetReachable() const { return Reachability() != NetworkReachability::NOT_REACHABLE; }

    // Whether the package manager has a launch entry for `packageId`; false on any failure.
    virtual bool IsAppInstalled(const std::string& packageId) const = 0;
    // Hands an address to the system (browser, or the store for "market://" addresses).
    virtual void OpenUrl(const std::string& url) = 0;
    // A short toast; a newer one replaces the text of the one on screen.
    virtual void ShowToast(const std::string& message) = 0;
    // Whether another application is playing audio. This build never asks the platform: no.
    virtual bool IsOtherAudioPlaying() const { return false; }

    // The device of the world; null when it was given none.
    static Device* Of(const engine::World* world);
};

}  // namespace platform
