/*
 * Keeps a map of the saves whose latest attempt failed, beside a failure count and last reason
 * that a later success does not reset.
 */
#include "platform/storage/SaveStatus.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace platform {

SaveStatus& SaveStatus::Of(engine::World& world) { return world.EnsureService<SaveStatus>(); }

void SaveStatus::Report(const std::string& what, bool saved, const std::string& error) {
    if (saved) {
        failing.erase(what);
        return;
    }
    ++failures;
    lastError = error.empty() ? what + ": not saved" : error;
    // insert_or_assign reports true for a new key, so a repeated failure updates the reason
    // without another log line.
    if (failing.insert_or_assign(what, lastError).second) engine::LogError("Save failed: " + lastError);
}

}  // namespace platform
