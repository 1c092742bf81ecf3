/*
 * Turns the configuration document into a GameConfig and back. Parse checks the JSON as a whole,
 * then runs a reader per known key on a local object and moves it to the caller once all of them
 * have succeeded, so a rejected document leaves the caller's configuration unchanged. The readers
 * share one convention: a missing or null key is a success that keeps the default, and a bad value
 * returns false with the reason in the shared error text. ToJson writes under the same key names
 * that Parse reads.
 */
#include "services/config/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "services/common/JsonFields.h"

namespace Tarvex {
namespace {

using Json = nlohmann::json;
using JsonFields::ReadBool;
using JsonFields::ReadInt;
using JsonFields::ReadText;

bool ReadLevels(const Json& object, std::optional<std::vector<std::string>>& field, std::string& error) {
    auto it = object.find("levelsData");
    if (it == object.end() || it->is_null()) return true;
    // An empty list would leave the game with nothing to play, so it is as broken as a wrong type.
    if (!it->is_array() || it->empty()) {
        error = "field 'levelsData' is not a list of level names";
        return false;
    }
    // Names are collected in a local list, so a bad entry halfway leaves field untouched: ["A",
    // ""] fails at the second entry and "A" is not kept either.
    std::vector<std::string> levels;
    for (const Json& level : *it) {
        if (!level.is_string() || level.get_ref<const std::string&>().empty()) {
            error = "field 'levelsData' holds an entry that is not a level name";
            return false;
        }
        levels.push_back(level.get<std::string>());
    }
    field = std::move(levels);
    return true;
}

bool ReadAdsFrequency(const Json& object, std::optional<AdsFrequencyDef>& field, std::string& error) {
    auto it = object.find("adsFrequencyDef");
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_object()) {
        error = "field 'adsFrequencyDef' is not an object";
        return false;
    }
    // Starts from the struct's defaults, which fill the gaps of a partial object: {"Banner": 30}
    // gives Banner 30, Interstitial 90 and 2 for the other three.
    AdsFrequencyDef pacing;
    for (auto [key, value] : {std::pair{"Banner", &pacing.Banner}, {"Interstitial", &pacing.Interstitial},
                              {"RetryTime", &pacing.RetryTime}, {"WaitingTime", &pacing.WaitingTime},
                              {"NumOfRetry", &pacing.NumOfRetry}}) {
        if (!ReadInt(*it, key, *value, error)) {
            // ReadInt names just the inner key, so the prefix tells which object it sits in.
            error = "adsFrequencyDef: " + error;
            return false;
        }
    }
    field = pacing;
    return true;
}

}  // namespace

bool GameConfig::Parse(std::string_view json, GameConfig& out, std::string& error) {
    // The last argument turns exceptions off; malformed text then yields a discarded value, which
    // is tested next.
    const Json object = Json::parse(json, nullptr, false);
    if (object.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!object.is_object()) {
        error = "not a JSON object";
        return false;
    }
    GameConfig config;
    // The && chain stops at the first bad field, so error describes that field and the later ones
    // are not read.
    const bool valid = ReadText(object, "cfgId", config.cfgId, error) &&
                       ReadInt(object, "pushNotificationMinLevel", config.pushNotificationMinLevel, error) &&
                       ReadText(object, "debugCode", config.debugCode, error) &&
                       ReadInt(object, "reviewLevel", config.reviewLevel, error) &&
                       ReadBool(object, "showCrossPromote", config.showCrossPromote, error) &&
                       ReadLevels(object, config.levelsData, error) &&
                       ReadAdsFrequency(object, config.adsFrequencyDef, error) &&
                       ReadBool(object, "hasPoop", config.hasPoop, error) &&
                       ReadBool(object, "showAds", config.showAds, error);
    if (!valid) return false;
    out = std::move(config);
    return true;
}

std::string GameConfig::ToJson() const {
    // ordered_json keeps the order of insertion, while plain json would sort the keys by name. The
    // assignments below therefore fix the order in the output.
    nlohmann::ordered_json json;
    json["cfgId"] = cfgId;
    json["pushNotificationMinLevel"] = pushNotificationMinLevel;
    json["debugCode"] = debugCode;
    json["reviewLevel"] = reviewLevel;
    json["showCrossPromote"] = showCrossPromote;
    if (levelsData) json["levelsData"] = *levelsData;
    if (adsFrequencyDef) {
        json["adsFrequencyDef"] = {{"Banner", adsFrequencyDef->Banner},
                                   {"Interstitial", adsFrequencyDef->Interstitial},
                                   {"RetryTime", adsFrequencyDef->RetryTime},
                                   {"WaitingTime", adsFrequencyDef->WaitingTime},
                                   {"NumOfRetry", adsFrequencyDef->NumOfRetry}};
    }
    json["hasPoop"] = hasPoop;
    json["showAds"] = showAds;
    return engine::WriteJson(json);
}

}  // namespace Tarvex
