/*
 * Answers device questions from a script and journals the calls handled here, stamped with the
 * queue's time. Only the advertising-id request answers later: its reply is posted on the delivery
 * queue under this object's address, and the destructor cancels by that same owner because the
 * posted callback uses `this`.
 */
#include "platform/device/ScriptedDevice.h"

#include <cstdio>

#include "engine/core/Random.h"

namespace platform {

namespace {

std::string Hex(uint64_t value, int digits) {
    // Room for 16 hex digits and the terminator, so `digits` must not exceed 16. A value wider
    // than `digits` keeps its leading digits: 0x12345 with 4 gives "1234", while 0xab gives
    // "00ab".
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%0*llx", digits, static_cast<unsigned long long>(value));
    return std::string(buffer).substr(0, digits);
}

// The 36-character form "8-4-4-4-12" of an advertising id.
std::string GuidText(engine::Random& random) {
    // The 32 digits come from two draws: `a` fills the groups of 8, 4 and 4, `b` those of 4 and
    // 12.
    const std::string a = Hex(random.NextU64(), 16), b = Hex(random.NextU64(), 16);
    return a.substr(0, 8) + "-" + a.substr(8, 4) + "-" + a.substr(12, 4) + "-" + b.substr(0, 4) + "-" +
           b.substr(4, 12);
}

}  // namespace

ScriptedDevice::ScriptedDevice(DeliveryQueue& queue, uint64_t seed, DeviceScript deviceScript)
    : queue(queue), script(std::move(deviceScript)) {
    engine::Random random(seed);
    // Both ids are drawn even when the script supplies one, so a seed gives the same advertising
    // id whether or not the device id was scripted.
    const std::string seededId = Hex(random.NextU64(), 16);
    const std::string seededAdvertisingId = GuidText(random);
    if (script.deviceUniqueIdentifier.empty()) script.deviceUniqueIdentifier = seededId;
    if (script.advertisingId.id.empty()) script.advertisingId.id = seededAdvertisingId;
}

ScriptedDevice::~ScriptedDevice() {
    queue.CancelOwner(this);
}

void ScriptedDevice::Record(std::string name, std::string detail) const {
    journal.Record(queue.Now(), std::move(name), std::move(detail));
}

bool ScriptedDevice::RequestAdvertisingId(AdvertisingIdCallback answer) {
    // Journalled before the mode is looked at, so refused and unanswered requests appear too.
    Record("RequestAdvertisingId", {});
    switch (script.advertisingIdMode) {
        case AdvertisingIdMode::CANNOT_ASK: return false;
        case AdvertisingIdMode::NEVER_ANSWERS: return true;
        case AdvertisingIdMode::ANSWERS: break;
    }
    queue.Post(this, script.advertisingIdLatency, [this, reply = script.advertisingId, answer = std::move(answer)]() {
        // Recorded on delivery, even when the caller passed an empty callback.
        Record("AdvertisingIdAnswered", reply.id);
        if (answer) answer(reply);
    });
    return true;
}

bool ScriptedDevice::IsAppInstalled(const std::string& packageId) const {
    Record("IsAppInstalled", packageId);
    return script.installedPackages.count(packageId) > 0;
}

void ScriptedDevice::OpenUrl(const std::string& url) { Record("OpenUrl", url); }

void ScriptedDevice::ShowToast(const std::string& message) { Record("ShowToast", message); }

}  // namespace platform
