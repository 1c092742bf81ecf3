#pragma once
// Assets: shared objects named by a path (view and level templates, event channels, animation tables,
// sprites, sound clips). The store loads each path once and keeps it for the whole run.
//
// An asset type says how it is made from its path with a static function
//   static std::unique_ptr<T> LoadAsset(AssetStore& store, const std::string& path, std::string& error);
// which may read files under Root() (template files) or need no file at all (an event channel is
// just its name: one object per path).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Asset : public Object {
public:
    const std::string& Path() const { return path; }

private:
    friend class AssetStore;
    std::string path;
};

class AssetStore : public WorldSystem {
public:
    explicit AssetStore(std::filesystem::path root) : root(std::move(root)) {}

    // The read-only data folder that asset paths are relative to.
    const std::filesystem::path& Root() const { return root; }

    // The asset at path as T, loading it on first use; nullptr with a message in error when it cannot
    // be loaded or is of another type. A T without LoadAsset (Asset itself, for references to an asset
    // of any kind) only finds an asset already in the store.
    template <class T>
    T* Load(const std::string& path, std::string* error = nullptr);

    // Puts an asset made in code under a path (tests, generated content). Replaces nothing: the first
    // asset of a path stays.
    Asset* Add(const std::string& path, std::unique_ptr<Asset> asset);
    Asset* Find(const std::string& path) const;

private:
    std::filesystem::path root;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
};

template <class T>
T* AssetStore::Load(const std::string& path, std::string* error) {
    if (Asset* existing = Find(path)) {
        if (T* typed = dynamic_cast<T*>(existing)) return typed;
        if (error) *error = "asset \"" + path + "\" is of another type";
        return nullptr;
    }
    if constexpr (requires(AssetStore& s, const std::string& p, std::string& e) { T::LoadAsset(s, p, e); }) {
        std::string message;
        std::unique_ptr<T> made = T::LoadAsset(*this, path, message);
        if (!made) {
            if (error) *error = message.empty() ? "cannot load asset \"" + path + "\"" : message;
            return nullptr;
        }
        return static_cast<T*>(Add(path, std::move(made)));
    } else {
        // A general kind (Asset itself) cannot be made from a path; it names an asset already here.
        if (error) *error = "no asset \"" + path + "\" is loaded";
        return nullptr;
    }
}

}  // namespace engine
