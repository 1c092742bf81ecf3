#pragma once
// The game's clip table: every sound of SoundIDs and ExSoundIDs, in id order, as an asset
// (<path>.json, the game's is "Sounds/Clips"):
//
//   {"clips": [
//     {"id": "SFX_SONIC_BRAND", "clip": "Sounds/Brand"},
//     {"id": "BGM", "clip": "Sounds/Music"},
//     ...
//   ]}
//
// Entry n must carry the name of id n, so a table that skips or reorders a sound fails to load, with
// the file and entry of every fault named (one a line), instead of playing the wrong sounds. Each clip is a sound asset path. A
// table may stop early (test tables do); ids past its end play nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundClipTable : public engine::Asset {
public:
    size_t Count() const { return clips.size(); }
    // The clip of a sound id; null for an id outside the table.
    engine::AudioClip* At(int id) const;

    static std::unique_ptr<SoundClipTable> LoadAsset(engine::AssetStore& store, const std::string& path,
                                                     std::string& error);

private:
    std::vector<engine::Ref<engine::AudioClip>> clips;  // the clips live in the same asset store
};
