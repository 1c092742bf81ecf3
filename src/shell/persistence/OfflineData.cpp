#include "shell/persistence/OfflineData.h"

#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/Logger.h"

namespace Tarvex {
namespace {

platform::PreferenceStore*& InstalledStore() {
    static platform::PreferenceStore* store = nullptr;
    return store;
}

platform::PreferenceStore& Store() {
    static platform::MemoryPreferenceStore fallback;
    platform::PreferenceStore* store = InstalledStore();
    return store ? *store : fallback;
}

bool RefuseEmptyKey(std::string_view key, std::string_view operation) {
    if (!key.empty()) return false;
    Logger::Error("TarvexOfflineData - " + std::string(operation) + ": Key can't null", Logger::TAG);
    return true;
}

}  // namespace

bool OfflineData::ContainsKey(std::string_view key) { return !key.empty() && Store().Has(key); }

int32_t OfflineData::GetInt(std::string_view key, int32_t defaultValue) {
    return key.empty() ? defaultValue : Store().GetInt(key, defaultValue);
}

void OfflineData::SetInt(std::string_view key, int32_t value) {
    if (RefuseEmptyKey(key, "SetInt")) return;
    Store().SetInt(key, value);
}

std::string OfflineData::GetString(std::string_view key, std::string_view defaultValue) {
    return key.empty() ? std::string(defaultValue) : Store().GetString(key, defaultValue);
}

void OfflineData::SetString(std::string_view key, std::string_view value) {
    if (RefuseEmptyKey(key, "SetString")) return;
    Store().SetString(key, value);
}

bool OfflineData::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void OfflineData::SetBool(std::string_view key, bool value) {
    if (RefuseEmptyKey(key, "SetBool")) return;
    Store().SetInt(key, value ? 1 : 0);
}

void OfflineData::SetStore(platform::PreferenceStore* store) { InstalledStore() = store; }

}  // namespace Tarvex
