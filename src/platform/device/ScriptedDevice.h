#pragma once
// The device's stand-in: every answer comes from its script, which tests change at any time (the
// network can go down between two frames). The seed makes the device id and the advertising id.
// Journal: "RequestAdvertisingId", "AdvertisingIdAnswered" (detail: the id), "OpenUrl" and
// "ShowToast" (detail: the address or the message), "IsAppInstalled" (detail: the package id).
#include <cstdint>
#include <set>
#include <string>

#include "platform/device/Device.h"
#include "platform/sdk/CallJournal.h"
#include "platform/sdk/DeliveryQueue.h"

namespace platform {

enum class AdvertisingIdMode {
    ANSWERS,        // the answer below arrives after `advertisingIdLatency`
    NEVER_ANSWERS,  // the question is accepted and never answered
    CANNOT_ASK,     // RequestAdvertisingId returns false
};

struct DeviceScript {
    std::string deviceModel = "StandIn Phone S1";
    std::string deviceUniqueIdentifier{};  // empty: made from the seed
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string packageId = "com.tarvex.flushgame";
    std::string systemLanguage = "English";
    NetworkReachability reachability = NetworkReachability::VIA_LOCAL_AREA;
    std::set<std::string> installedPackages{};
    bool otherAudioPlaying = false;

    AdvertisingIdMode advertisingIdMode = AdvertisingIdMode::ANSWERS;
    AdvertisingIdAnswer advertisingId{{}, true, {}};  // an empty id is made from the seed
    double advertisingIdLatency = 0.05;               // seconds
};

class ScriptedDevice : public Device {
public:
    // The queue is not owned and must outlive this stand-in.
    explicit ScriptedDevice(DeliveryQueue& queue, uint64_t seed = 1, DeviceScript script = {});
    ~ScriptedDevice() override;

    // Changes apply to the next call (an advertising-id answer already on its way keeps its content).
    DeviceScript& Script() { return script; }
    void SetReachability(NetworkReachability reachability) { script.reachability = reachability; }
    const CallJournal& Journal() const { return journal; }

    std::string DeviceModel() const override { return script.deviceModel; }
    std::string DeviceUniqueIdentifier() const override { return script.deviceUniqueIdentifier; }
    std::string OperatingSystem() const override { return script.operatingSystem; }
    std::string PackageId() const override { return script.packageId; }
    std::string SystemLanguage() const override { return script.systemLanguage; }
    bool RequestAdvertisingId(AdvertisingIdCallback answer) override;
    NetworkReachability Reachability() const override { return script.reachability; }
    bool IsAppInstalled(const std::string& packageId) const override;
    void OpenUrl(const std::string& url) override;
    void ShowToast(const std::string& message) override;
    bool IsOtherAudioPlaying() const override { return script.otherAudioPlaying; }

private:
    void Record(std::string name, std::string detail) const;

    DeliveryQueue& queue;
    DeviceScript script;
    mutable CallJournal journal;  // queries are journalled too
};

}  // namespace platform
