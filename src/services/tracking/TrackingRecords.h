#pragma once
// The records tracking sends and stores: one event, one batch of events and one ad-revenue
// impression. JSON keys keep the order the server reads. The stored queue is TrackingJournal's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex::SDK {

struct TrackingEvent {
    std::string eventName;
    std::string value;       // may be empty
    int64_t timeInMs = 0;    // milliseconds since 1970-01-01 UTC when the event was queued
    std::string id;          // session id at queuing time
    std::string cfgId;       // configuration id at queuing time
    std::string appVersion;  // buildVersion + "-" + buildNumber
    std::string level;       // extra field, may be empty

    bool operator==(const TrackingEvent&) const = default;
};

// One batch as posted.
struct TrackingMessage {
    std::string bundleId;
    std::string country;
    std::string device;
    std::string platform;
    std::string txUid;
    std::string osVersion;
    std::string txSdkVersion;
    std::vector<TrackingEvent> subMessages;
};

struct TrackingImpressionEvent {
    std::string adUnitId, adUnitName, adUnit, currency;
    double revenue = 0;
    std::string adNetwork, placement;
    int32_t adgroupPriority = 0;
    std::string country, precision;
    int32_t impressions = 0;
    std::string date;
    double timestamp = 0;
    std::string advertisingId, advertisingIdType, userId, mediation, platform, bundleId;
};

}  // namespace Tarvex::SDK

template <>
struct Tarvex::SaveRecord<Tarvex::SDK::TrackingMessage> {
    static constexpr std::string_view TYPE_NAME = "TrackingMessage";
    static std::string ToJson(const SDK::TrackingMessage& record);
};

template <>
struct Tarvex::SaveRecord<Tarvex::SDK::TrackingImpressionEvent> {
    static constexpr std::string_view TYPE_NAME = "TrackingImpressionEvent";
    static std::string ToJson(const SDK::TrackingImpressionEvent& record);
};
