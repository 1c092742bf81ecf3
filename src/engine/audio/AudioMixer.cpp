/*
 * Loads the tree of volume groups, turns a group's decibels into a linear gain, and pushes level
 * changes to the players that have joined. Groups sit in one list and refer to their parent by
 * index; loading accepts only parents already in the list, so each walk towards the root ends. A
 * level change goes through SetFloat, which calls each routed player's ApplyGain, which in turn
 * comes back to GroupGain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/JsonFile.h"

namespace engine {

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (Group& g : groups) {
        // Groups that expose nothing have an empty parameter, so an empty name must not match
        // them.
        if (g.parameter.empty() || g.parameter != parameter) continue;
        g.decibels = decibels;
        // One pass both refreshes the players and closes the gaps left by dead ones, keeping the
        // order. Every routed player is refreshed, not just those of this group, since the group
        // may be an ancestor of theirs. The new level is stored beforehand because ApplyGain reads
        // it back.
        size_t kept = 0;
        for (Ref<AudioPlayer>& r : routed) {
            if (AudioPlayer* player = r.Get()) {
                player->ApplyGain();
                routed[kept++] = r;
            }
        }
        routed.resize(kept);
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Group& g : groups) {
        if (g.parameter.empty() || g.parameter != parameter) continue;
        decibels = g.decibels;
        return true;
    }
    return false;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return static_cast<int>(i);
    return -1;
}

// Multiplies from the group up to the root, whose parent is -1. A group at -20 dB under a parent
// at -20 dB gives 0.1 * 0.1 = 0.01. An index outside the list yields 1.
float AudioMixer::GroupGain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0 && g < static_cast<int>(groups.size()); g = groups[g].parent) {
        // One silent group on the way up silences everything below it, whatever the other levels
        // are.
        if (groups[g].decibels <= SILENCE_DECIBELS) return 0;
        gain *= std::pow(10.0f, groups[g].decibels / 20.0f);
    }
    return gain;
}

// Joining again is harmless: a player that replays would otherwise be listed, and refreshed,
// several times.
void AudioMixer::Route(AudioPlayer& player) {
    for (const Ref<AudioPlayer>& r : routed)
        if (r.Get() == &player) return;
    routed.emplace_back(&player);
}

std::unique_ptr<AudioMixer> AudioMixer::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    Json root;
    if (!ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": " + where + ": " + what;
        return nullptr;
    };
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array() || root["groups"].empty())
        return fail("groups", "expected a list of at least one group");
    auto mixer = std::make_unique<AudioMixer>();
    const Json& list = root["groups"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "groups[" + std::to_string(i) + "]";
        const Json& entry = list[i];
        if (!entry.is_object()) return fail(at, std::string("expected a record, got ") + JsonKindName(entry));
        Group g;
        for (const auto& [key, value] : entry.items()) {
            const std::string field = at + "." + key;
            if (key == "name" || key == "parent" || key == "parameter") {
                if (!value.is_string()) return fail(field, std::string("expected text, got ") + JsonKindName(value));
                const std::string text = value.get<std::string>();
                // The group being read is not in the list yet, so it cannot name itself or a later
                // group as its parent, and the first group cannot name one at all.
                if (key == "name") g.name = text;
                else if (key == "parameter") g.parameter = text;
                else if ((g.parent = mixer->FindGroup(text)) < 0)
                    return fail(field, "no group \"" + text + "\" before this one");
            } else if (key == "decibels") {
                if (!value.is_number()) return fail(field, std::string("expected number, got ") + JsonKindName(value));
                g.decibels = value.get<float>();
            } else {
                return fail(field, "unknown field");
            }
        }
        if (g.name.empty()) return fail(at + ".name", "a group needs a name");
        if (mixer->FindGroup(g.name) >= 0) return fail(at + ".name", "duplicate group \"" + g.name + "\"");
        if (i > 0 && g.parent < 0) return fail(at + ".parent", "every group but the first needs a parent");
        if (!g.parameter.empty())
            for (const Group& other : mixer->groups)
                if (other.parameter == g.parameter)
                    return fail(at + ".parameter", "duplicate parameter \"" + g.parameter + "\"");
        // Added only after all checks, which keeps names and non-empty parameters unique and every
        // parent's index below its child's.
        mixer->groups.push_back(std::move(g));
    }
    return mixer;
}

}  // namespace engine
