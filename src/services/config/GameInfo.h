#pragma once
// The game's description towards the publisher's services, read from the data file
// "Config/GameInfo.json" in the read-only data folder. The token and the three SDK keys are secrets:
// the committed file leaves them empty and the launcher or the environment supplies them
// (TARVEX_TOKEN, GAME_AD_MEDIATION_KEY, GAME_AD_ANALYTICS_KEY, GAME_ATTRIBUTION_KEY), so no build of
// the code holds one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class DataFolders;
}

namespace Tarvex {

struct GameInfo {
    std::string apiURL;            // base address of the API server, Base64; decoded it ends with "/"
    std::string remoteConfigAPI;   // path of the configuration request below the base address
    std::string trackingEventAPI;  // path of the event batches
    std::string playerAuthAPI;     // path of the user-id request
    std::string tarvexToken;       // sent as "Tarvex-Token"; never logged
    std::string buildNumber;       // decimal digits
    std::string buildVersion;      // the version name shown to users
    std::string adMediationKey;
    std::string adAnalyticsKey;
    std::string attributionKey;    // 32 capital letters and digits
    std::string communityURL;      // the publisher's community chat page (the settings screen's link)

    static constexpr const char* INSTALLED_PATH = "Config/GameInfo.json";  // in the read-only data folder

    // The decoded base address; empty (with an error log) when apiURL is not valid Base64.
    std::string ApiBase() const;
    // buildNumber as a 32-bit integer; nullopt when it is not one.
    std::optional<int32_t> ParsedBuildNumber() const { return ParseBuildNumber(buildNumber); }
    // A build number as the server and this record write it: decimal digits, an optional minus, nothing else.
    static std::optional<int32_t> ParseBuildNumber(std::string_view text);

    // Reads `file`. On failure returns false with `error` naming the file and the field.
    static bool Load(const std::filesystem::path& file, GameInfo& out, std::string& error);
    // Load() of the installed file in the read-only folder, then the secrets the environment sets (non-empty values win).
    static bool LoadInstalled(const platform::DataFolders& folders, GameInfo& out, std::string& error);
};

}  // namespace Tarvex
