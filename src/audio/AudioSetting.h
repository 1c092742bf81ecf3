#pragma once
// The player's sound settings, kept in the save store under "AUDIO_SETTING" as a JSON record with
// these six keys.
#include <optional>
#include <string>
#include <string_view>

struct AudioSetting {
    float sfxVolume = 1;    // 0 to 1
    float musicVolume = 1;  // 0 to 1
    float ambVolume = 1;    // 0 to 1
    bool musicEnabled = true;
    bool sfxEnabled = true;
    bool ambEnabled = true;

    std::string ToJson() const;
    // Null when the text is not a JSON record or a key holds a value of the wrong kind; keys left out
    // keep their defaults. Volumes are clamped to 0..1, so a damaged save never boosts a group.
    static std::optional<AudioSetting> FromJson(std::string_view text);
};
