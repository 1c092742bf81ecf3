/*
 * Converts campaign JSON into CrossPromoResponse records and writes the request body. Parse and
 * ParseList both rely on ReadCampaign, and each fills a local result that is moved to the caller
 * only on success. A failed read therefore leaves the caller's record or list as it was, with the
 * reason in error.
 */
#include "services/xpromo/CrossPromoRecords.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "services/common/JsonFields.h"

namespace Tarvex {
namespace {

bool ReadCampaign(const nlohmann::json& json, CrossPromoResponse& out, std::string& error) {
    if (!json.is_object()) {
        error = "a campaign is not a JSON object";
        return false;
    }
    CrossPromoResponse campaign;
    // Pairs each key with its member in the local campaign; a new text field needs a row here to
    // be read.
    const std::pair<const char*, std::string*> fields[] = {
        {"imageLink", &campaign.imageLink},   {"clickedLink", &campaign.clickedLink},
        {"name", &campaign.name},             {"impressionLink", &campaign.impressionLink},
        {"campaignId", &campaign.campaignId}, {"bundleId", &campaign.bundleId},
        {"appId", &campaign.appId},           {"resolution", &campaign.resolution}};
    for (const auto& [key, field] : fields)
        if (!JsonFields::ReadText(json, key, *field, error)) return false;
    out = std::move(campaign);
    return true;
}

}  // namespace

// "256x128" and " 256 x128" both give 256, and so does "256" without an x. Zero and negative
// numbers pass too, so the caller must check the range.
std::optional<int> CrossPromoResponse::CellWidth() const {
    std::string_view head(resolution);
    head = head.substr(0, head.find('x'));
    while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    int value = 0;
    auto [stop, failure] = std::from_chars(head.data(), head.data() + head.size(), value);
    // Parsing must use up the whole text: "25a" stops early and is refused, as is a number too
    // large for int.
    if (head.empty() || failure != std::errc() || stop != head.data() + head.size()) return std::nullopt;
    return value;
}

bool CrossPromoResponse::Parse(std::string_view json, CrossPromoResponse& out, std::string& error) {
    // The false turns exceptions off; malformed text comes back as a discarded value.
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) {
        error = "the campaign is not JSON";
        return false;
    }
    return ReadCampaign(parsed, out, error);
}

bool CrossPromoResponse::ParseList(std::string_view json, std::vector<CrossPromoResponse>& out, std::string& error) {
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    // A discarded value is not an array either, so this also catches malformed text.
    if (!parsed.is_array()) {
        error = "the campaign list is not a JSON array";
        return false;
    }
    std::vector<CrossPromoResponse> campaigns(parsed.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (!ReadCampaign(parsed[i], campaigns[i], error)) {
            // One bad campaign rejects the whole list; its position, counted from 0, goes before
            // the field's error.
            error = "campaign " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    out = std::move(campaigns);
    return true;
}

std::string SaveRecord<CrossPromoRequest>::ToJson(const CrossPromoRequest& record) {
    // The ordered type keeps insertion order; the plain json type would sort the keys.
    nlohmann::ordered_json json;
    json["txUid"] = record.txUid;
    json["platform"] = record.platform;
    json["bundleId"] = record.bundleId;
    return engine::WriteJson(json);
}

}  // namespace Tarvex
