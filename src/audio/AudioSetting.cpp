/*
 * Writes the sound settings as a JSON record and reads them back under the same six keys, so a key
 * renamed on one side must be renamed on the other.
 */
#include "audio/AudioSetting.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

std::string AudioSetting::ToJson() const {
    nlohmann::ordered_json j;
    j["sfxVolume"] = sfxVolume;
    j["musicVolume"] = musicVolume;
    j["ambVolume"] = ambVolume;
    j["musicEnabled"] = musicEnabled;
    j["sfxEnabled"] = sfxEnabled;
    j["ambEnabled"] = ambEnabled;
    return engine::WriteJson(j);
}

std::optional<AudioSetting> AudioSetting::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in nullopt below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AudioSetting s;
    // One value of the wrong kind rejects the whole record; the remaining keys are still read, but
    // the result is dropped.
    bool fits = true;
    auto volume = [&](const char* key, float& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) fits = false;
        else out = std::clamp(j[key].get<float>(), 0.0f, 1.0f);
    };
    auto flag = [&](const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) fits = false;
        else out = j[key].get<bool>();
    };
    volume("sfxVolume", s.sfxVolume);
    volume("musicVolume", s.musicVolume);
    volume("ambVolume", s.ambVolume);
    flag("musicEnabled", s.musicEnabled);
    flag("sfxEnabled", s.sfxEnabled);
    flag("ambEnabled", s.ambEnabled);
    if (!fits) return std::nullopt;
    return s;
}
