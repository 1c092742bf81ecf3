#pragma once
// Sound channels and the numbers of the game's sounds. A sound id is the index of its clip in the
// clip table (Sounds/Clips.json): entry 0 is the brand jingle, entry n is ExSoundIDs value n.
// Ids that share a stem and end in a number are variants that callers draw at random.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class SoundType : int32_t { MUSIC = 0, SFX = 1, AMBIENCE = 2 };

enum class SoundIDs : int32_t { EMPTY = -1, SFX_SONIC_BRAND = 0 };

// Every game sound, in clip-table order: X(name, id).
#define GAME_EX_SOUND_IDS(X)                                                                        \
    X(BGM, 1)                                                                                       \
    X(SFX_IMPACT_HARD_1, 2) X(SFX_IMPACT_HARD_2, 3) X(SFX_IMPACT_HARD_3, 4)                         \
    X(SFX_COLLECT_ITEM_1, 5) X(SFX_COLLECT_ITEM_2, 6) X(SFX_COLLECT_ITEM_3, 7) X(SFX_COLLECT_ITEM_4, 8) \
    X(SFX_LEVEL_COMPLETED, 9) X(SFX_CHEER, 10) X(SFX_THUMPS, 11) X(SFX_LEVEL_FAILED, 12)            \
    X(UI_ACCEPT, 13) X(UI_BACK, 14) X(UI_RESET, 15) X(SFX_IMPACT_SOFT, 16) X(SFX_POP_BUBBLE, 17)    \
    X(SFX_ANVIL, 18) X(SFX_CLANK, 19) X(SFX_GAS_1, 20) X(AMB_LAVA_LOOP, 21) X(AMB_ROLLING_ROCK, 22) \
    X(SFX_OUH, 23) X(SFX_TOILET_FLUSH, 24) X(SFX_WATER, 25)                                         \
    X(GOTTA_PEE_1, 26) X(GOTTA_PEE_2, 27) X(GOTTA_PEE_3, 28) X(GOTTA_PEE_4, 29)                     \
    X(SFX_MAN_SAD_1, 30) X(SFX_MAN_SAD_2, 31) X(SFX_ELECTRIC_EXPLOSION, 32) X(SFX_SPRING_BOUNCE, 33) \
    X(SFX_EXITDOOR, 34) X(SFX_TOILET_ROLL, 35) X(SFX_PEE_LOOP, 36) X(SFX_POOPSTAIR, 37)             \
    X(SFX_JUMP, 38) X(SFX_DIVE_SPIN, 39) X(SFX_TOILET_SPLASH, 40)                                   \
    X(SFX_POOP_HITPEOPLE_MISS_TOILET_1, 41) X(SFX_POOP_HITPEOPLE_MISS_TOILET_2, 42)                 \
    X(SFX_POOP_HITPEOPLE_MISS_TOILET_3, 43)

enum class ExSoundIDs : int32_t {
    EMPTY = -1,
#define GAME_EX_SOUND_ID_ENUM(name, id) name = id,
    GAME_EX_SOUND_IDS(GAME_EX_SOUND_ID_ENUM)
#undef GAME_EX_SOUND_ID_ENUM
};

// The names data uses for these values (a SoundTrigger's ID, the clip table's entries).
const std::vector<std::pair<std::string, int>>& EnumNames(SoundType);
const std::vector<std::pair<std::string, int>>& EnumNames(SoundIDs);
const std::vector<std::pair<std::string, int>>& EnumNames(ExSoundIDs);

// The name the clip table gives entry `id`: "SFX_SONIC_BRAND" for 0, the ExSoundIDs name above it;
// empty for a number that names no sound.
std::string SoundIdName(int id);
