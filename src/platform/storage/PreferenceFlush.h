#pragma once
// Writes the world's preference store from the frame loop: at the end of every frame once a change
// has waited its short delay (FilePreferenceStore::FLUSH_DELAY_SECONDS of real time), and at once
// when the application pauses (a phone may end a paused app without a word; the launcher pauses on
// focus loss, minimise and quit). Every write reports to the world's SaveStatus.
//
//   world.AddSystem(std::make_unique<platform::PreferenceFlush>());
#include "engine/core/World.h"

namespace platform {

class PreferenceFlush : public engine::WorldSystem {
public:
    static constexpr const char* WHAT = "preferences";  // the name saves report under

    void OnFrameEnd(engine::World& world) override;
    void OnApplicationPause(engine::World& world, bool paused) override;
};

// Writes the world's preference store now (money just earned must not wait for the next frame);
// false when that failed, reported to SaveStatus. True for a world without a store.
bool FlushPreferences(engine::World& world);

}  // namespace platform
