/*
 * Holds the name lists of the sound enumerations and finds a name by its number. The ExSoundIDs
 * list expands the same macro as the enum, so a sound added there reaches both.
 */
#include "audio/SoundIDs.h"

const std::vector<std::pair<std::string, int>>& EnumNames(SoundType) {
    static const std::vector<std::pair<std::string, int>> names = {{"MUSIC", 0}, {"SFX", 1}, {"AMBIENCE", 2}};
    return names;
}

const std::vector<std::pair<std::string, int>>& EnumNames(SoundIDs) {
    static const std::vector<std::pair<std::string, int>> names = {{"EMPTY", -1}, {"SFX_SONIC_BRAND", 0}};
    return names;
}

const std::vector<std::pair<std::string, int>>& EnumNames(ExSoundIDs) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"EMPTY", -1},
#define GAME_EX_SOUND_ID_NAME(name, id) {#name, id},
        GAME_EX_SOUND_IDS(GAME_EX_SOUND_ID_NAME)
#undef GAME_EX_SOUND_ID_NAME
    };
    return names;
}

std::string SoundIdName(int id) {
    if (id == static_cast<int>(SoundIDs::SFX_SONIC_BRAND)) return "SFX_SONIC_BRAND";
    // Without this, -1 would match the list's "EMPTY" entry and be returned as a sound name.
    if (id < 1) return {};
    for (const auto& [name, value] : EnumNames(ExSoundIDs{}))
        if (value == id) return name;
    return {};
}
