#pragma once
// Readers of the read-only data folder installed with the game (the world's DataFolders::ReadOnly()).
// They are frame tasks so that callers are written the same way whether the folder is a local folder
// (desktop) or has to be fetched (a packaged build).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/SaveFiles.h"

namespace Tarvex {

// A bundle of data files named by a manifest: {"assets": {"name": "path/relative/to/the/manifest"}}.
class AssetBundle {
public:
    static std::unique_ptr<AssetBundle> Load(const std::string& manifestPath, std::string& error);

    const std::string& Path() const { return path; }
    bool Has(const std::string& name) const;
    // The file of `name` on disk; empty when the bundle has no such entry.
    std::string FilePath(const std::string& name) const;
    bool ReadBytes(const std::string& name, std::string& out, std::string* error = nullptr) const;

private:
    std::string path;
    std::string folder;
    std::vector<std::pair<std::string, std::string>> entries;
};

namespace Utils {

// Reads `dataPath` (relative to the world's read-only folder) and calls `callback` with the text:
// whatever was read, empty when reading failed (the failure is logged with the tag "[Tarvex]").
engine::Task GetStreamingAssetText(const engine::World* world, std::string dataPath,
                                   std::function<void(const std::string&)> callback);
// The same with the bytes.
engine::Task GetStreamingAssetData(const engine::World* world, std::string dataPath,
                                   std::function<void(const std::string&)> callback);
// Reads the full location `dataPath`, converts the bytes as SaveFile<T> wrote them and calls
// `callback` with the record (nullptr for a stored null). A failure to read or convert is logged with
// the tag "[Tarvex]" and the callback is not called.
template <class T>
engine::Task GetStreamingAssetData(std::string dataPath, std::function<void(const T*)> callback);
// Loads the bundle whose manifest is `dataPath` (relative to the world's read-only folder), hands it
// to `callback` (nullptr when it failed; logged with the tag "[AssetBundle]"), then waits one frame.
engine::Task GetStreamingAssetBundle(const engine::World* world, std::string dataPath,
                                     std::function<void(std::shared_ptr<AssetBundle>)> callback);

namespace detail {
bool ReadStreamingFile(const std::string& fullPath, std::string& bytes, std::string& error);
// `dataPath` in the world's read-only folder; false (with the reason) when the world has no folders.
bool InReadOnlyFolder(const engine::World* world, const std::string& dataPath, std::string& fullPath, std::string& error);
}

template <class T>
engine::Task GetStreamingAssetData(std::string dataPath, std::function<void(const T*)> callback) {
    std::string bytes, error;
    if (!detail::ReadStreamingFile(dataPath, bytes, error)) {
        Logger::Error(error);
        co_return;
    }
    LoadResult<T> result = ConvertByteArrayToSerializeObject<T>(bytes);
    if (!result.ok) {
        Logger::Error(dataPath + ": " + result.error);
        co_return;
    }
    if (callback) callback(result.value ? &*result.value : nullptr);
}

}  // namespace Utils
}  // namespace Tarvex
