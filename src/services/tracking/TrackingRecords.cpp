#include "services/tracking/TrackingRecords.h"

#include <nlohmann/json.hpp>

#include "services/common/JsonFields.h"

namespace Tarvex {
namespace {

nlohmann::ordered_json EventJson(const SDK::TrackingEvent& event) {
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

nlohmann::ordered_json EventsJson(const std::vector<SDK::TrackingEvent>& events) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& event : events) list.push_back(EventJson(event));
    return list;
}

using JsonFields::ReadText;

}  // namespace

std::string SaveRecord<SDK::TrackingMessage>::ToJson(const SDK::TrackingMessage& record) {
    nlohmann::ordered_json json;
    json["bundleId"] = record.bundleId;
    json["country"] = record.country;
    json["device"] = record.device;
    json["platform"] = record.platform;
    json["txUid"] = record.txUid;
    json["osVersion"] = record.osVersion;
    json["txSdkVersion"] = record.txSdkVersion;
    json["subMessages"] = EventsJson(record.subMessages);
    return json.dump();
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
    return json.dump();
}

std::string SaveRecord<SDK::TrackingEventList>::ToJson(const SDK::TrackingEventList& record) {
    return EventsJson(record.events).dump();
}

bool SaveRecord<SDK::TrackingEventList>::FromJson(std::string_view json, SDK::TrackingEventList& out,
                                                  std::string& error) {
    const auto list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) {
        error = "the event list is not a JSON array";
        return false;
    }
    SDK::TrackingEventList read;
    read.events.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!item.is_object()) {
            error = where + "not a JSON object";
            return false;
        }
        SDK::TrackingEvent event;
        std::string fieldError;
        if (!ReadText(item, "eventName", event.eventName, fieldError) || !ReadText(item, "value", event.value, fieldError) ||
            !ReadText(item, "id", event.id, fieldError) || !ReadText(item, "cfgId", event.cfgId, fieldError) ||
            !ReadText(item, "appVersion", event.appVersion, fieldError) ||
            !ReadText(item, "level", event.level, fieldError)) {
            error = where + fieldError;
            return false;
        }
        auto time = item.find("timeInMs");
        if (time == item.end() || !time->is_number_integer()) {
            error = where + "field 'timeInMs' is not an integer";
            return false;
        }
        event.timeInMs = time->get<int64_t>();
        read.events.push_back(std::move(event));
    }
    out = std::move(read);
    return true;
}

}  // namespace Tarvex
