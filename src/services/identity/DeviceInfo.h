#pragma once
// Who this installation is: the device's identity texts, its advertising id and tracking flag, the
// country, and the user id the publisher's server hands out ("TXUID" in the save store). One object
// for the whole run, owned by the boot sequence; the device, the companion library and the clock are
// not owned and must outlive it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "platform/device/CompanionLibrary.h"
#include "platform/device/Device.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/Clock.h"
#include "services/config/GameInfo.h"
#include "services/config/PublisherMessages.h"

namespace engine {
class World;
}

namespace Tarvex::SDK {

class DeviceInfo {
public:
    using InitCallback = std::function<void()>;
    using TXUIDCallback = std::function<void(const std::string& txUid)>;

    static constexpr const char* UNKNOWN_BEFORE_ANSWER = "UNKNOW";   // until the platform answers
    static constexpr const char* UNKNOWN_CANNOT_ASK = "UNKNOWN";     // the platform cannot be asked
    static constexpr double ADVERTISING_ID_LIMIT_SECONDS = 3;        // boot never waits longer
    static constexpr int AUTH_TIMEOUT_SECONDS = 5;

    // `companion` may be null (no country then). The user id is kept in the save store of `world`.
    DeviceInfo(engine::World& world, platform::Device& device, platform::CompanionLibrary* companion,
               const platform::Clock& clock);

    // Runs once: reads the identity texts, the stored user id and asks for the advertising id. Ends
    // and calls `callback` when the answer came or `limitSeconds` (on the clock) passed without one;
    // an answer after that is ignored. At once when the platform cannot be asked.
    engine::Task Init(InitCallback callback, double limitSeconds = ADVERTISING_ID_LIMIT_SECONDS);

    // Asks the server for the user id and stores it under "TXUID". While a request runs, another one
    // ends at once without calling back unless `force`. `callback` gets the id after the reply (the
    // previous one when the request failed). `http` must outlive the task.
    engine::Task RequestingTXUID(GameInfo gameInfo, platform::HttpClient& http, TXUIDCallback callback,
                                 bool force = false);

    const std::string& Platform() const { return platform; }
    const std::string& AdvertisingID() const { return advertisingID; }
    const std::string& DeveloperDeviceID() const { return developerDeviceID; }
    int LimitedAdTrackingInteger() const { return limitedAdTrackingInteger; }
    // Asks the companion library again while the country is unknown.
    const std::string& Country();
    const std::string& DeviceModel() const { return deviceModel; }
    const std::string& OsVersion() const { return osVersion; }
    const std::string& TXUID() const { return txUID; }
    std::string BundleId() const { return device.PackageId(); }
    bool IsInitialized() const { return isInitialized; }
    bool IsRequestingTXUID() const { return isRequestingTXUID; }

    // What requests tell the server about this installation.
    AppIdentity Identity() const { return {BundleId(), txUID, platform}; }

    // The user id as read from a 200 reply: the "txuid" member of a JSON object, or for a body that is
    // not JSON its old text form "txuid:<id>" (braces and quotes ignored). Empty otherwise.
    static std::string ParseTXUID(const std::string& body);

private:
    bool AskCountry(const char* tag);

    engine::World& world;
    platform::Device& device;
    platform::CompanionLibrary* companion;
    const platform::Clock& clock;

    std::string platform = "Android";
    std::string advertisingID;
    std::string developerDeviceID;
    int limitedAdTrackingInteger = 1;
    std::string country;
    std::string deviceModel;
    std::string osVersion;
    std::string txUID;
    bool isInitialized = false;
    bool isRequestingTXUID = false;
};

}  // namespace Tarvex::SDK
