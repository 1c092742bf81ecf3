#pragma once
// The save store: typed values that outlive the run, by key, over the device's preference storage.
// Booleans are the integers 1 and 0. An empty key never reaches the storage: reads answer the
// default, writes are refused with an error log. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class PreferenceStore;
}

namespace Tarvex {

class OfflineData {
public:
    static bool ContainsKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // True only when the stored integer is exactly 1; `defaultValue` when the key is missing.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    // The storage behind the store; not owned, must outlive its use. nullptr (and the default before
    // the launcher installs the device's store) is a process-wide in-memory store.
    static void SetStore(platform::PreferenceStore* store);
};

}  // namespace Tarvex
