/*
 * Keeps preferences in a map from key to a 32-bit integer or a text; the file-backed store saves
 * that map as one JSON object. Setters, and a delete that finds its key, call OnChanged, which
 * marks the file store dirty. Flush then writes the whole map, and FlushIfDue holds it back until
 * a delay has passed. Loading happens once, in the constructor, and moves an unusable file aside
 * so the next write does not destroy it.
 */
#include "platform/storage/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

bool MemoryPreferenceStore::Has(std::string_view key) const { return values.find(key) != values.end(); }

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // Nothing is converted between types: a key holding the text "7" gives the default here, just
    // as GetString does for a key holding an integer.
    const int32_t* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    values.insert_or_assign(std::string(key), value);
    OnChanged();
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
    OnChanged();
}

void MemoryPreferenceStore::Delete(std::string_view key) {
    auto found = values.find(key);
    // Deleting an absent key is not a change and causes no write.
    if (found == values.end()) return;
    values.erase(found);
    OnChanged();
}

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file) : file(std::move(file)) { Load(); }

// Saves changes still waiting for their delay; a failure here shows only in the log.
FilePreferenceStore::~FilePreferenceStore() { Flush(); }

void FilePreferenceStore::OnChanged() { dirty = true; }

bool FilePreferenceStore::Flush(std::string* failure) {
    if (!dirty) return true;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        nlohmann::json& slot = document[key];
        std::visit([&slot](const auto& v) { slot = v; }, value);
    }
    // Texts are bytes to the game; a stray invalid UTF-8 sequence is replaced rather than refusing
    // to write all the other preferences.
    std::string text = engine::WriteJson(document, 1, '\t');
    std::string error;
    if (!WriteFileAtomic(file, text, &error)) {
        engine::LogError("Preferences: " + error);
        if (failure) *failure = error;
        // The dirty flag stays set, so the changes remain pending and the next wait uses
        // RETRY_DELAY_SECONDS.
        lastWriteFailed = true;
        pendingSince.reset();  // retried after a delay, not every frame
        return false;
    }
    dirty = false;
    lastWriteFailed = false;
    pendingSince.reset();
    return true;
}

bool FilePreferenceStore::FlushIfDue(double nowSeconds, std::string* error) {
    if (!dirty) return true;
    // The wait starts at the first call that sees a change, and later changes do not restart it.
    // Were the delay 2 seconds and the first call at 10.0, a call at 11.5 would return true
    // without writing and one at 12.0 would flush.
    if (!pendingSince) pendingSince = nowSeconds;
    const double delay = lastWriteFailed ? RETRY_DELAY_SECONDS : FLUSH_DELAY_SECONDS;
    return nowSeconds - *pendingSince < delay || Flush(error);
}

void FilePreferenceStore::Load() {
    std::error_code missing;
    // A missing file, normal on a first run, leaves the map empty without a log line.
    if (!std::filesystem::exists(file, missing)) return;
    std::string text;
    std::string error;
    if (!ReadFileBytes(file, text, &error)) return PutAside(error);
    // With exceptions turned off, broken text gives a discarded value. That is not an object
    // either, so the check below catches both cases.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return PutAside("not a JSON object");
    for (const auto& [key, value] : document.items()) {
        // Values go straight into the map without OnChanged, so loading leaves the store clean.
        // 2147483647 is kept, but 2147483648, 1.5 and true are dropped, and they vanish from the
        // file at the next write.
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int32_t>::min() &&
                   value <= std::numeric_limits<int32_t>::max()) {
            values.emplace(key, value.get<int32_t>());
        } else {
            engine::LogError("Preferences: '" + file.string() + "': dropped the key '" + key +
                                             "', which holds neither a text nor a 32-bit integer");
        }
    }
}

void FilePreferenceStore::PutAside(std::string_view reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code error;
    // Replaces the ".corrupt" file of an earlier failure, so only the latest is kept.
    std::filesystem::rename(file, aside, error);
    std::string line = "Preferences: '" + file.string() + "' is unusable (" + std::string(reason) + "); ";
    line += error ? "could not keep it aside (" + error.message() + "), it will be replaced"
                  : "kept it as '" + aside.string() + "'";
    engine::LogError(line + "; starting with no preferences");
}

}  // namespace platform
