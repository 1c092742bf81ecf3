/*
 * Owns assets in a map keyed by path and hands out raw pointers to them.
 */
#include "engine/data/TypeRegistry.h"

namespace engine {

Asset* AssetStore::Add(const std::string& path, std::unique_ptr<Asset> asset) {
    // On a taken path the new asset is destroyed with the parameter.
    auto [it, inserted] = assets.try_emplace(path, std::move(asset));
    if (inserted) it->second->path = path;
    return it->second.get();
}

Asset* AssetStore::Find(const std::string& path) const {
    auto it = assets.find(path);
    return it == assets.end() ? nullptr : it->second.get();
}

}  // namespace engine
