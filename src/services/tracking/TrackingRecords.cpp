/*
 * Turns tracking data into JSON text and reads single events back. Both ToJson functions build an
 * ordered_json object field by field and pass it to engine::WriteJson, and a batch nests the
 * output of EventToJson for each of its events. EventFromJson is the reverse of EventToJson, so a
 * key changed in one must change in the other or stored events stop loading.
 */
#include "services/tracking/TrackingRecords.h"

#include "engine/core/JsonText.h"
#include "services/common/JsonFields.h"
#include "services/tracking/TrackingEventJson.h"

namespace Tarvex::SDK {

// ordered_json keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
nlohmann::ordered_json EventToJson(const TrackingEvent& event) {
    nlohmann::ordered_json json;
    json["eventName"] = event.eventName;
    json["value"] = event.value;
    json["timeInMs"] = event.timeInMs;
    json["id"] = event.id;
    json["cfgId"] = event.cfgId;
    json["appVersion"] = event.appVersion;
    json["level"] = event.level;
    return json;
}

// On failure `error` is set and `out` stays untouched, because the fields are gathered in a local
// event that is moved over only at the end.
bool EventFromJson(const nlohmann::json& json, TrackingEvent& out, std::string& error) {
    using JsonFields::ReadText;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    TrackingEvent event;
    // The chain stops at the first field that fails, so `error` describes that field and not a
    // later one.
    if (!ReadText(json, "eventName", event.eventName, error) || !ReadText(json, "value", event.value, error) ||
        !ReadText(json, "id", event.id, error) || !ReadText(json, "cfgId", event.cfgId, error) ||
        !ReadText(json, "appVersion", event.appVersion, error) || !ReadText(json, "level", event.level, error))
        return false;
    auto time = json.find("timeInMs");
    // A floating-point number such as 12.0 is refused here as well as a missing key or a string;
    // only integer JSON numbers pass.
    if (time == json.end() || !time->is_number_integer()) {
        error = "field 'timeInMs' is not an integer";
        return false;
    }
    event.timeInMs = time->get<int64_t>();
    out = std::move(event);
    return true;
}

}  // namespace Tarvex::SDK

namespace Tarvex {

std::string SaveRecord<SDK::TrackingMessage>::ToJson(const SDK::TrackingMessage& record) {
    nlohmann::ordered_json json;
    json["bundleId"] = record.bundleId;
    json["country"] = record.country;
    json["device"] = record.device;
    json["platform"] = record.platform;
    json["txUid"] = record.txUid;
    json["osVersion"] = record.osVersion;
    json["txSdkVersion"] = record.txSdkVersion;
    auto events = nlohmann::ordered_json::array();
    for (const auto& event : record.subMessages) events.push_back(SDK::EventToJson(event));
    json["subMessages"] = std::move(events);
    return engine::WriteJson(json);
}

std::string SaveRecord<SDK::TrackingImpressionEvent>::ToJson(const SDK::TrackingImpressionEvent& r) {
    nlohmann::ordered_json json;
    json["adUnitId"] = r.adUnitId;
    json["adUnitName"] = r.adUnitName;
    json["adUnit"] = r.adUnit;
    json["currency"] = r.currency;
    json["revenue"] = r.revenue;
    json["adNetwork"] = r.adNetwork;
    json["placement"] = r.placement;
    json["adgroupPriority"] = r.adgroupPriority;
    json["country"] = r.country;
    json["precision"] = r.precision;
    json["impressions"] = r.impressions;
    json["date"] = r.date;
    json["timestamp"] = r.timestamp;
    json["advertisingId"] = r.advertisingId;
    json["advertisingIdType"] = r.advertisingIdType;
    json["userId"] = r.userId;
    json["mediation"] = r.mediation;
    json["platform"] = r.platform;
    json["bundleId"] = r.bundleId;
    return engine::WriteJson(json);
}

}  // namespace Tarvex
