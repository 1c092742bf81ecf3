#pragma once
// The save store: typed values that outlive the run, by key, over the preference storage of a world
// (its platform::PreferenceStore service). Booleans are the integers 1 and 0. An empty key never
// reaches the storage: reads answer the default, writes are refused with an error log. Main thread only.
//
// A light handle, made where it is used: Tarvex::OfflineData(GetWorld()).GetInt(key).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class World;
}
namespace platform {
class PreferenceStore;
}

namespace Tarvex {

class OfflineData {
public:
    // The store of `world`; a world that was given none gets an in-memory one on first use, which
    // lasts as long as the world. Without a world nothing is stored: reads answer their defaults and
    // writes are refused with a log.
    explicit OfflineData(engine::World* world);

    bool ContainsKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, int32_t value) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value) const;
    // True only when the stored integer is exactly 1; `defaultValue` when the key is missing.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value) const;

private:
    // Looked up at every call, so a handle made before the world was given its store still finds it.
    platform::PreferenceStore* Store() const;
    bool Refuse(std::string_view key, std::string_view operation) const;

    engine::World* world;
};

}  // namespace Tarvex
