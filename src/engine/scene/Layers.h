#pragma once
// The game's named layers, from data/Layers.json: {"layers": ["Default", "UI", ...]}; a layer's index
// is its position in the list. Nodes store the index; data names layers by name or index.
//
// The table is an asset under the path "Layers", so every loader of one store shares one table:
//   LayerTable* layers = store.Load<LayerTable>(LayerTable::PATH, &error);
// Without a Layers.json the table holds only "Default". Other keys of the file are left to their own
// readers (the physics collision matrix lives beside the names).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first

namespace engine {

class World;

class LayerTable : public Asset {
public:
    static constexpr const char* PATH = "Layers";

    LayerTable();  // only "Default"
    explicit LayerTable(std::vector<std::string> names);

    // -1 for a name the table does not have.
    int NameToIndex(std::string_view name) const;
    // Empty for an index out of range.
    const std::string& IndexToName(int index) const;
    size_t Count() const { return names.size(); }

    // The index of the named layer in the table of the world's data store; -1 when the world has no
    // store, the table cannot be read or it has no such layer.
    static int IndexIn(const World* world, std::string_view name);

    // Reads <root>/Layers.json; a missing file gives the default table, a malformed one an error.
    static std::unique_ptr<LayerTable> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::vector<std::string> names;
};

}  // namespace engine
