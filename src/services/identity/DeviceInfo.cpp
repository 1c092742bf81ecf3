/*
 * Gathers the identity texts of this installation and trades them for a user id at the publisher's
 * server. Init fills the fields from the device, the companion library and the save store, then
 * waits a limited time for the advertising id. RequestingTXUID sends those fields as one JSON
 * body, so it needs Init to have finished for a complete one. The id it gets back goes to the save
 * store, where the next run's Init reads it.
 */
#include "services/identity/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/AsciiCase.h"
#include "engine/core/JsonText.h"
#include "platform/http/HttpTask.h"
#include "services/identity/AuthenInfo.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/RequestBuilder.h"
#include "shell/persistence/SaveString.h"

namespace Tarvex {

// The ordered JSON type keeps the keys as inserted; the plain one would sort them by name.
std::string SaveRecord<SDK::AuthenInfo>::ToJson(const SDK::AuthenInfo& record) {
    nlohmann::ordered_json json;
    json["advertisingId"] = record.advertisingId;
    json["developerDeviceId"] = record.developerDeviceId;
    json["bundleId"] = record.bundleId;
    json["platform"] = record.platform;
    json["country"] = record.country;
    json["device"] = record.device;
    json["osVersion"] = record.osVersion;
    json["txUid"] = record.txUid;
    json["facebookId"] = record.facebookId;
    return engine::WriteJson(json);
}

}  // namespace Tarvex

namespace Tarvex::SDK {
namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The answer of the platform travels through this box, so that an answer arriving after the wait
// ended (or after the device identity is gone) writes nowhere that matters.
struct AdvertisingIdBox {
    // Ends the wait early, and afterwards tells an answer from a timeout.
    bool answered = false;
    platform::AdvertisingIdAnswer answer;
};

}  // namespace

DeviceInfo::DeviceInfo(engine::World& world, platform::Device& device, platform::CompanionLibrary* companion,
                       const platform::Clock& clock)
    : world(world), device(device), companion(companion), clock(clock) {}

// On failure `country` keeps its value, so Country() will ask again. A code such as "us" is stored
// as "US".
bool DeviceInfo::AskCountry(const char* tag) {
    if (!companion) return false;
    std::string code;
    std::string error;
    if (!companion->GetCountryCode(code, error)) {
        Logger::Error(error, tag);
        return false;
    }
    country = Upper(code);
    return true;
}

const std::string& DeviceInfo::Country() {
    if (country.empty()) AskCountry("[DeviceInfo-country]");
    return country;
}

engine::Task DeviceInfo::Init(InitCallback callback, double limitSeconds) {
    // A second call ends here without calling its callback, even while the first is still waiting.
    if (isInitialized) co_return;
    isInitialized = true;
    deviceModel = device.DeviceModel();
    developerDeviceID = device.DeviceUniqueIdentifier();
    AskCountry("[DeviceInfo]");
    advertisingID = UNKNOWN_BEFORE_ANSWER;
    limitedAdTrackingInteger = 1;
    txUID = OfflineData(&world).GetString(SaveString::TXUID, "");
    osVersion = device.OperatingSystem();
    // The member hides the namespace of the same name only as a plain word: before `::` the
    // compiler skips variables, so platform::HttpResponse still resolves in these methods.
    platform = "Android";

    auto box = std::make_shared<AdvertisingIdBox>();
    // The callback holds only a weak pointer. The box lives in this coroutine's frame, so once the
    // task has ended the lock fails and a late answer is dropped.
    const bool asked = device.RequestAdvertisingId([weak = std::weak_ptr<AdvertisingIdBox>(box)](
                                                       const platform::AdvertisingIdAnswer& answer) {
        if (auto alive = weak.lock()) {
            alive->answered = true;
            alive->answer = answer;
        }
    });
    if (!asked) {
        advertisingID = UNKNOWN_CANNOT_ASK;
        if (callback) callback();
        co_return;
    }
    // With the clock at 12.0 and a limit of 3, the wait ends at 15.0 at the latest.
    const double deadline = clock.Now() + limitSeconds;
    // The raw pointer stays valid because `box` is a local of the coroutine suspended on this very
    // condition.
    std::function<bool()> settled = [slot = box.get(), this, deadline] {
        return slot->answered || clock.Now() >= deadline;
    };
    co_await engine::Until(std::move(settled));
    if (box->answered) {
        advertisingID = box->answer.id;
        // The flag is the inverse of the platform's answer: tracking enabled gives 0, otherwise 1.
        // Without an answer it stays at the 1 set above.
        limitedAdTrackingInteger = box->answer.trackingEnabled ? 0 : 1;
        if (!box->answer.error.empty()) Logger::Error("[DeviceInfo]advertisingID error: " + box->answer.error);
    } else {
        Logger::Important("no advertising id within the time limit; going on without it", "[DeviceInfo]");
    }
    if (callback) callback();
}

std::string DeviceInfo::ParseTXUID(const std::string& body) {
    // With exceptions turned off, a malformed body yields a discarded value, which leads to the
    // old text form below.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_discarded()) {
        if (!json.is_object()) return {};
        for (const auto& [key, value] : json.items()) {
            // The key matches in any letter case; a value that is not text counts as no id.
            if (engine::AsciiLower(key) == "txuid") return value.is_string() ? value.get<std::string>() : std::string();
        }
        return {};
    }
    // Example: {txuid:"ab12"} is not JSON; stripped it reads txuid:ab12, the colon is at 5 and the
    // id is ab12.
    std::string text;
    for (char c : body) {
        if (c != '{' && c != '}' && c != '"') text += c;
    }
    const size_t colon = text.find(':');
    if (colon == std::string::npos || engine::AsciiLower(text.substr(0, colon)) != "txuid") return {};
    std::string id = text.substr(colon + 1);
    // A further colon ends the id, so txuid:ab12:x also gives ab12.
    if (const size_t next = id.find(':'); next != std::string::npos) id.resize(next);
    return id;
}

// `gameInfo` is taken by value so that the coroutine owns it across the wait.
engine::Task DeviceInfo::RequestingTXUID(GameInfo gameInfo, platform::HttpClient& http, TXUIDCallback callback,
                                         bool force) {
    if (isRequestingTXUID && !force) co_return;
    isRequestingTXUID = true;
    // The server gets an advertising id only when tracking is allowed; this also removes the
    // placeholder texts.
    if (limitedAdTrackingInteger != 0) advertisingID.clear();
    // Filled by position, so the order must follow the fields of AuthenInfo. The last one,
    // facebookId, is sent empty.
    const AuthenInfo info{advertisingID, developerDeviceID, BundleId(), platform, Country(), deviceModel,
                          osVersion, txUID, ""};
    const std::string body = Utils::GetBodyRawFromSerializeClass(info);
    const std::string base = gameInfo.ApiBase();
    if (!body.empty() && !base.empty()) {
        platform::HttpResponse reply;
        co_await platform::SendAndWait(
            http, Utils::GetRequest(base + gameInfo.playerAuthAPI, "POST", gameInfo.tarvexToken, body,
                                    AUTH_TIMEOUT_SECONDS),
            reply);
        if (reply.isNetworkError || reply.isHttpError) {
            Logger::Error(std::to_string(reply.status) + " - Authen Error with message: " + reply.error);
        } else if (reply.status == 200) {
            txUID = ParseTXUID(reply.body);
            // An empty parse result is not written, so the save store keeps the id it had.
            if (!txUID.empty()) OfflineData(&world).SetString(SaveString::TXUID, txUID);
        }
    }
    isRequestingTXUID = false;
    // Reached also when nothing was sent because the body or the base address was empty.
    if (callback) callback(txUID);
}

}  // namespace Tarvex::SDK
