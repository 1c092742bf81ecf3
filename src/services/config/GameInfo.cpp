/*
 * Reads the game's description from a JSON file and lets environment variables replace its
 * secrets. Load fills a local record and hands it over once the whole file has passed, so a
 * failure leaves the caller's record as it was. LoadInstalled runs Load first and applies the
 * overrides to the result, because the other order would let the file overwrite them.
 */
#include "services/config/GameInfo.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "shell/persistence/Base64.h"

namespace Tarvex {
namespace {

// getenv returns null for an unset variable; that case and an empty value both keep what the file
// gave.
void OverrideFromEnvironment(const char* variable, std::string& field) {
    const char* value = std::getenv(variable);
    if (value && *value) field = value;
}

}  // namespace

std::string GameInfo::ApiBase() const { return Utils::DecodeBase64(apiURL); }

std::optional<int32_t> GameInfo::ParseBuildNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with stop at the
    // 'a' and is refused by stop != end. "2147483648" is one above the 32-bit maximum and sets
    // failure.
    if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool GameInfo::Load(const std::filesystem::path& file, GameInfo& out, std::string& error) {
    std::string bytes;
    if (!platform::ReadFileBytes(file, bytes, &error)) return false;
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    // A text that does not parse gives a discarded value, which is not an object either, so this
    // one test covers both cases.
    if (!json.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    GameInfo info;
    // Pairs a key with the member it fills; a new text field needs a row here or it stays at its
    // default.
    const std::pair<const char*, std::string*> fields[] = {
        {"apiURL", &info.apiURL},           {"remoteConfigAPI", &info.remoteConfigAPI},
        {"trackingEventAPI", &info.trackingEventAPI}, {"playerAuthAPI", &info.playerAuthAPI},
        {"tarvexToken", &info.tarvexToken}, {"buildNumber", &info.buildNumber},
        {"buildVersion", &info.buildVersion}, {"adMediationKey", &info.adMediationKey},
        {"adAnalyticsKey", &info.adAnalyticsKey}, {"attributionKey", &info.attributionKey},
        {"communityURL", &info.communityURL}};
    for (const auto& [key, field] : fields) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        // A missing key was skipped above, but an explicit null is not a string and rejects the
        // whole file, unlike in GameConfig.
        if (!it->is_string()) {
            error = file.string() + ": field '" + key + "' is not a text";
            return false;
        }
        *field = it->get<std::string>();
    }
    out = std::move(info);
    return true;
}

bool GameInfo::LoadInstalled(const platform::DataFolders& folders, GameInfo& out, std::string& error) {
    if (!Load(folders.ReadOnly() / INSTALLED_PATH, out, error)) return false;
    OverrideFromEnvironment("TARVEX_TOKEN", out.tarvexToken);
    OverrideFromEnvironment("GAME_AD_MEDIATION_KEY", out.adMediationKey);
    OverrideFromEnvironment("GAME_AD_ANALYTICS_KEY", out.adAnalyticsKey);
    OverrideFromEnvironment("GAME_ATTRIBUTION_KEY", out.attributionKey);
    return true;
}

}  // namespace Tarvex
