/*
 * Turns a push registration record into the JSON text sent as the request body.
 */
#include "services/push/PushRegisterParams.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace Tarvex {

std::string SaveRecord<PushRegisterParams>::ToJson(const PushRegisterParams& record) {
    // Ordered, so the keys keep the sequence in which they are assigned.
    nlohmann::ordered_json json;
    json["token"] = record.token;
    json["platform"] = record.platform;
    json["txUid"] = record.txUid;
    json["bundleId"] = record.bundleId;
    json["country"] = record.country;
    return engine::WriteJson(json);
}

}  // namespace Tarvex
