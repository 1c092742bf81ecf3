/*
 * Forwards typed reads and writes to one world's preference store, keeping empty keys and a
 * missing world away from it. Reads test for both silently, while writes go through Refuse, which
 * logs the reason. The handle keeps only the world pointer, so the world must outlive it.
 */
#include "shell/persistence/OfflineData.h"

#include "engine/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/Logger.h"

namespace Tarvex {

OfflineData::OfflineData(engine::World* world) : world(world) {}

// Null only without a world; callers use the result unchecked, so they must test the world first.
platform::PreferenceStore* OfflineData::Store() const {
    return world ? &world->EnsureService<platform::PreferenceStore, platform::MemoryPreferenceStore>() : nullptr;
}

// True means the write must stop. The key is tested first, so an empty key without a world logs
// the key error.
bool OfflineData::Refuse(std::string_view key, std::string_view operation) const {
    if (key.empty()) {
        Logger::Error("TarvexOfflineData - " + std::string(operation) + ": Key can't null", Logger::TAG);
        return true;
    }
    if (!world) {
        Logger::Error("TarvexOfflineData - " + std::string(operation) + ": no save store outside a world", Logger::TAG);
        return true;
    }
    return false;
}

bool OfflineData::ContainsKey(std::string_view key) const { return world && !key.empty() && Store()->Has(key); }

int32_t OfflineData::GetInt(std::string_view key, int32_t defaultValue) const {
    return world && !key.empty() ? Store()->GetInt(key, defaultValue) : defaultValue;
}

void OfflineData::SetInt(std::string_view key, int32_t value) const {
    if (!Refuse(key, "SetInt")) Store()->SetInt(key, value);
}

std::string OfflineData::GetString(std::string_view key, std::string_view defaultValue) const {
    return world && !key.empty() ? Store()->GetString(key, defaultValue) : std::string(defaultValue);
}

void OfflineData::SetString(std::string_view key, std::string_view value) const {
    if (!Refuse(key, "SetString")) Store()->SetString(key, value);
}

// The default travels as 1 or 0 and is compared like a stored value; a stored 2 reads as false
// even when the default is true.
bool OfflineData::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void OfflineData::SetBool(std::string_view key, bool value) const {
    // Refuse is called here, not left to SetInt, so that the log names SetBool.
    if (!Refuse(key, "SetBool")) Store()->SetInt(key, value ? 1 : 0);
}

}  // namespace Tarvex
