/*
 * Reads the clip table from JSON and checks each entry against the sound id of its position. A
 * file that cannot be read or has no clip list ends the load at once, while faults inside entries
 * are collected so that one load reports them together. The table is handed out only when no fault
 * was found.
 */
#include "audio/SoundClipTable.h"

#include "audio/SoundIDs.h"
#include "engine/scene/JsonFile.h"

engine::AudioClip* SoundClipTable::At(int id) const {
    return id >= 0 && id < static_cast<int>(clips.size()) ? clips[id].Get() : nullptr;
}

std::unique_ptr<SoundClipTable> SoundClipTable::LoadAsset(engine::AssetStore& store, const std::string& path,
                                                          std::string& error) {
    const std::string file = path + ".json";
    engine::Json root;
    if (!engine::ReadJsonFile(store.Root(), file, root, error)) return nullptr;
    std::vector<std::string> faults;
    auto fail = [&](const std::string& where, const std::string& what) { faults.push_back(file + ": " + where + ": " + what); };
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        error = file + ": clips: expected a list of clips";
        return nullptr;
    }
    auto table = std::make_unique<SoundClipTable>();
    const engine::Json& list = root["clips"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "clips[" + std::to_string(i) + "]";
        const engine::Json& entry = list[i];
        // The position is the sound id, so entry 1 must be named "BGM". An empty name means the
        // ids have run out, and as every later entry would fail the same way, the loop stops
        // there.
        const std::string expected = SoundIdName(static_cast<int>(i));
        if (expected.empty()) {
            fail(at, "more clips than sound ids");
            break;
        }
        // The slot is added before the entry is checked, so a rejected entry still takes its place
        // and back() below is the slot of this entry.
        table->clips.emplace_back();
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("clip") ||
            !entry["clip"].is_string()) {
            fail(at, "expected {\"id\": name, \"clip\": sound path}");
            continue;
        }
        for (const auto& [key, value] : entry.items())
            if (key != "id" && key != "clip") fail(at + "." + key, "unknown field");
        if (const std::string id = entry["id"].get<std::string>(); id != expected)
            fail(at + ".id", "expected \"" + expected + "\", got \"" + id + "\"");
        std::string clipError;
        engine::AudioClip* clip = store.Load<engine::AudioClip>(entry["clip"].get<std::string>(), &clipError);
        if (!clip) fail(at + ".clip", clipError);
        table->clips.back() = clip;
    }
    if (faults.empty()) return table;
    // Old text in the caller's string would otherwise put a line break before the first fault.
    error.clear();
    for (const std::string& fault : faults) error += (error.empty() ? "" : "\n") + fault;
    return nullptr;
}
