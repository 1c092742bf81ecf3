#pragma once
// One tracking event as JSON: the object a batch carries and the tracking journal stores, keys in the
// order the server reads. Narrow: only the tracking records' and the journal's .cpp files include it
// (it brings the JSON library).
#include <string>

#include <nlohmann/json.hpp>

#include "services/tracking/TrackingRecords.h"

namespace Tarvex::SDK {

nlohmann::ordered_json EventToJson(const TrackingEvent& event);
// False with `error` naming the field when `json` is not an event.
bool EventFromJson(const nlohmann::json& json, TrackingEvent& out, std::string& error);

}  // namespace Tarvex::SDK
