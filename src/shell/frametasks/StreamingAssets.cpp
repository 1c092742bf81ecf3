/*
 * Reads files from the world's read-only folder and hands their contents, or a bundle built from a
 * manifest, to a callback. A data path is first joined to that folder and then read, and whichever
 * step fails leaves its reason in `error` for the log. The callbacks here are called after a
 * failure too, with empty text or a null bundle, so callers have to check what they receive.
 */
#include "shell/frametasks/StreamingAssets.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"

namespace Tarvex {

std::unique_ptr<AssetBundle> AssetBundle::Load(const std::string& manifestPath, std::string& error) {
    std::string text;
    if (!platform::ReadFileBytes(manifestPath, text, &error)) return nullptr;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into an ordinary error.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("assets") || !doc["assets"].is_object()) {
        error = manifestPath + ": assets: expected an object of names and files";
        return nullptr;
    }
    auto bundle = std::make_unique<AssetBundle>();
    bundle->path = manifestPath;
    // Entries are relative to the manifest's own folder: for "packs/a.json" the entry "img/x.png"
    // is looked for under "packs".
    bundle->folder = std::filesystem::path(manifestPath).parent_path().string();
    for (const auto& [name, file] : doc["assets"].items()) {
        // One entry that is not a string rejects the whole bundle, so a caller never gets a partly
        // filled one.
        if (!file.is_string()) {
            error = manifestPath + ": assets." + name + ": expected a file path";
            return nullptr;
        }
        bundle->entries.emplace_back(name, file.get<std::string>());
    }
    return bundle;
}

// Only the manifest's entries are consulted; whether the file exists on disk shows when it is
// read.
bool AssetBundle::Has(const std::string& name) const { return !FilePath(name).empty(); }

std::string AssetBundle::FilePath(const std::string& name) const {
    for (const auto& [entry, file] : entries)
        if (entry == name) return (std::filesystem::path(folder) / file).string();
    return {};
}

bool AssetBundle::ReadBytes(const std::string& name, std::string& out, std::string* error) const {
    const std::string file = FilePath(name);
    if (file.empty()) {
        if (error) *error = path + ": no asset named \"" + name + "\"";
        return false;
    }
    return platform::ReadFileBytes(file, out, error);
}

namespace Utils {

// The template in the header reads through this function.
bool detail::ReadStreamingFile(const std::string& fullPath, std::string& bytes, std::string& error) {
    return platform::ReadFileBytes(fullPath, bytes, &error);
}

bool detail::InReadOnlyFolder(const engine::World* world, const std::string& dataPath, std::string& fullPath,
                              std::string& error) {
    const platform::DataFolders* folders = platform::DataFolders::Of(world);
    if (!folders) {
        error = dataPath + ": this world has no data folders";
        return false;
    }
    fullPath = (folders->ReadOnly() / dataPath).string();
    return true;
}

namespace {
void ReadAndHandOver(const engine::World* world, const std::string& dataPath,
                     const std::function<void(const std::string&)>& callback) {
    std::string fullPath, bytes, error;
    // The read is skipped when there is no folder, so `error` holds the reason of the step that
    // failed.
    if (!detail::InReadOnlyFolder(world, dataPath, fullPath, error) || !detail::ReadStreamingFile(fullPath, bytes, error))
        Logger::Error(error);
    if (callback) callback(bytes);
}
}  // namespace

engine::Task GetStreamingAssetText(const engine::World* world, std::string dataPath,
                                   std::function<void(const std::string&)> callback) {
    // Nothing is awaited, so reading and callback both happen in one go when the task runs; the
    // co_return below makes the function a coroutine.
    ReadAndHandOver(world, dataPath, callback);
    co_return;
}

engine::Task GetStreamingAssetData(const engine::World* world, std::string dataPath,
                                   std::function<void(const std::string&)> callback) {
    ReadAndHandOver(world, dataPath, callback);
    co_return;
}

engine::Task GetStreamingAssetBundle(const engine::World* world, std::string dataPath,
                                     std::function<void(std::shared_ptr<AssetBundle>)> callback) {
    std::string fullPath, error;
    std::shared_ptr<AssetBundle> bundle;
    // Without data folders `bundle` stays null and takes the same path as a manifest that failed
    // to load.
    if (detail::InReadOnlyFolder(world, dataPath, fullPath, error)) bundle = AssetBundle::Load(fullPath, error);
    if (!bundle) Logger::Error(error, "[AssetBundle]");
    if (callback) callback(bundle);
    co_await engine::NextFrame();
}

}  // namespace Utils
}  // namespace Tarvex
