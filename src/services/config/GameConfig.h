#pragma once
// The remote configuration document. On the wire a JSON object with the field names below; missing
// keys (or null) keep the defaults, unknown keys are ignored, and a known key of the wrong type makes
// the whole document invalid, so a broken document is never cached or delivered.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/persistence/SaveRecord.h"

namespace Tarvex {

// Ad pacing; seconds except the count.
struct AdsFrequencyDef {
    int32_t Banner = 0;         // delay from the ad system's start before the first banner
    int32_t Interstitial = 90;  // least time between interstitials
    int32_t RetryTime = 2;      // delay before reloading a failed ad
    int32_t WaitingTime = 2;    // delay after a run of failed loads
    int32_t NumOfRetry = 2;     // length of that run
};

struct GameConfig {
    std::string cfgId = "localConfig";
    int32_t pushNotificationMinLevel = 15;
    std::string debugCode;
    int32_t reviewLevel = 5;
    bool showCrossPromote = false;
    std::optional<std::vector<std::string>> levelsData;  // level scene names in play order; never empty
    std::optional<AdsFrequencyDef> adsFrequencyDef;
    bool hasPoop = true;
    bool showAds = true;

    // Reads a document. False with `error` naming the field when it is not a valid configuration.
    static bool Parse(std::string_view json, GameConfig& out, std::string& error);
    // The document with its keys in the order above; absent parts are left out.
    std::string ToJson() const;
};

}  // namespace Tarvex

template <>
struct Tarvex::SaveRecord<Tarvex::GameConfig> {
    static constexpr std::string_view TYPE_NAME = "GameConfig";
    static std::string ToJson(const GameConfig& record) { return record.ToJson(); }
    static bool FromJson(std::string_view json, GameConfig& out, std::string& error) {
        return GameConfig::Parse(json, out, error);
    }
};
