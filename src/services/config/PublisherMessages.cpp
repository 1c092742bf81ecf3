/*
 * Reads the server's short reply and writes the bodies of the two requests that share it. Parse
 * works without exceptions and reports failures through its return value and error, while the two
 * ToJson functions copy their record's fields into ordered JSON, where the order of the
 * assignments becomes the order of the keys.
 */
#include "services/config/PublisherMessages.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace Tarvex::SDK {

bool ResponseData::Parse(std::string_view body, ResponseData& out, std::string& error) {
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        error = "the reply is not a JSON object";
        return false;
    }
    // Filled locally first, so a reply such as {"message": 5} is refused without changing out. A
    // missing or null message is accepted and stays empty.
    ResponseData data;
    if (auto it = json.find("message"); it != json.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "field 'message' is not a text";
            return false;
        }
        data.message = it->get<std::string>();
    }
    out = std::move(data);
    return true;
}

}  // namespace Tarvex::SDK

namespace Tarvex {

std::string SaveRecord<SDK::RemoteConfigRequestInfo>::ToJson(const SDK::RemoteConfigRequestInfo& record) {
    nlohmann::ordered_json json;
    json["bundleId"] = record.bundleId;
    json["txUid"] = record.txUid;
    json["platform"] = record.platform;
    json["buildNumber"] = record.buildNumber;
    return engine::WriteJson(json);
}

std::string SaveRecord<SDK::VersionData>::ToJson(const SDK::VersionData& record) {
    nlohmann::ordered_json json;
    json["bundleId"] = record.bundleId;
    json["platform"] = record.platform;
    return engine::WriteJson(json);
}

}  // namespace Tarvex
