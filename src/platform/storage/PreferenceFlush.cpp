/*
 * Decides when the world's preference store is written and passes the outcome to SaveStatus. Frame
 * ends respect the store's delay, while a pause or a direct FlushPreferences call writes without
 * waiting.
 */
#include "platform/storage/PreferenceFlush.h"

#include <string>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveStatus.h"

namespace platform {

void PreferenceFlush::OnFrameEnd(engine::World& world) {
    PreferenceStore* store = world.Service<PreferenceStore>();
    if (!store || !store->HasPendingChanges()) return;  // most frames: nothing to write
    std::string error;
    // FlushIfDue also returns true while the delay is still running, so success is reported only
    // once no change is pending.
    if (!store->FlushIfDue(world.GetTime().unscaledTime, &error)) SaveStatus::Of(world).Report(WHAT, false, error);
    else if (!store->HasPendingChanges()) SaveStatus::Of(world).Report(WHAT, true);
}

void PreferenceFlush::OnApplicationPause(engine::World& world, bool paused) {
    if (paused) FlushPreferences(world);
}

bool FlushPreferences(engine::World& world) {
    PreferenceStore* store = world.Service<PreferenceStore>();
    if (!store) return true;
    std::string error;
    const bool saved = store->Flush(&error);
    SaveStatus::Of(world).Report(PreferenceFlush::WHAT, saved, error);
    return saved;
}

}  // namespace platform
