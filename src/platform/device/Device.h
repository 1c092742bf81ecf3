#pragma once
// The phone as the game's services see it: identity texts, the advertising id and its tracking flag,
// network reachability, the package manager, and the system's browser/store and toast.
//
// One device serves the whole run; the game installs it with SetCurrentDevice at start so that
// layers with no other way in (localisation's system language) can reach it.
#include <functional>
#include <string>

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
};

// The device of the run; null until one is installed. Not owned: the installer keeps it alive and
// installs null (or another) before it dies. Main thread only.
Device* CurrentDevice();
void SetCurrentDevice(Device* device);
// The current device's system language, "English" while none is installed.
std::string CurrentSystemLanguage();

}  // namespace platform
