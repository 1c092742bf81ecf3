/*
 * Journals SDK calls with the clock's time and stores the key and user id, accepting an id only
 * once a non-empty key is set.
 */
#include "platform/sdk/ScriptedAdAnalytics.h"

namespace platform {

void ScriptedAdAnalytics::Initialize(const std::string& key) {
    journal.Record(clock.Now(), "Initialize", key);
    appKey = key;
}

void ScriptedAdAnalytics::SetUserId(std::string call, const std::string& id) {
    if (!IsInitialized()) {
        journal.Record(clock.Now(), call + "BeforeInitialize", id);
        return;
    }
    journal.Record(clock.Now(), std::move(call), id);
    userId = id;
}

}  // namespace platform
