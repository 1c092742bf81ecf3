#pragma once
// The mixer: a tree of volume groups, each with a level in decibels, some of them exposed to code as
// named parameters. A player routed to a group is heard at its own volume times the gain of its group
// and of every group above it. The mixer is an asset, <path>.json:
//
//   {"groups": [
//     {"name": "Master", "parameter": "MasterVolume"},
//     {"name": "SFX", "parent": "Master", "parameter": "SFXVolume", "decibels": 0}
//   ]}
//
// The first group is the root; every other one names a parent listed before it. "parameter" and
// "decibels" (the starting level, default 0) may be left out. A change of any level reaches the
// players routed through the mixer at once, while they play.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioPlayer;

class AudioMixer : public Asset {
public:
    // A level at or below this is silence (gain 0), not merely very quiet.
    static constexpr float SILENCE_DECIBELS = -80;

    // Sets the level of the group that exposes the parameter; false (nothing changes) for a name the
    // mixer does not expose.
    bool SetFloat(std::string_view parameter, float decibels);
    // The level of the group that exposes the parameter; false for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Index of a group by name; -1 when there is none.
    int FindGroup(std::string_view name) const;
    // Linear gain of a group: the product of its own and its ancestors' gains (1 at 0 dB).
    float GroupGain(int group) const;
    size_t GroupCount() const { return groups.size(); }

    static std::unique_ptr<AudioMixer> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    friend class AudioPlayer;
    struct Group {
        std::string name;
        std::string parameter;
        int parent = -1;
        float decibels = 0;
    };

    // A player joins once, when it first plays through this mixer; dead ones are dropped on the way.
    void Route(AudioPlayer& player);

    std::vector<Group> groups;
    std::vector<Ref<AudioPlayer>> routed;
};

}  // namespace engine
