/*
 * Maps layer names to indices by their position in a list, which is loaded and checked once as an
 * asset and then searched linearly. Reordering the list in the file therefore renumbers the
 * layers.
 */
#include "engine/scene/Layers.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/JsonFile.h"

namespace engine {

LayerTable::LayerTable() : names{"Default"} {}

LayerTable::LayerTable(std::vector<std::string> names) : names(std::move(names)) {}

int LayerTable::NameToIndex(std::string_view name) const {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int LayerTable::IndexIn(const World* world, std::string_view name) {
    AssetStore* store = world ? world->GetSystem<AssetStore>() : nullptr;
    // A null world and a world without a store both end here; a load error is dropped, so callers
    // see just -1.
    if (!store) return -1;
    std::string error;
    const LayerTable* layers = store->Load<LayerTable>(PATH, &error);
    return layers ? layers->NameToIndex(name) : -1;
}

const std::string& LayerTable::IndexToName(int index) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[index] : none;
}

std::unique_ptr<LayerTable> LayerTable::LoadAsset(AssetStore& store, const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    if (!std::filesystem::exists(store.Root() / file)) return std::make_unique<LayerTable>();
    Json doc;
    if (!ReadJsonFile(store.Root(), file, doc, error)) return nullptr;
    // One null pointer stands for both a document that is no record and a missing key, so they
    // share the error below with a wrong kind and an empty list.
    const Json* list = doc.is_object() && doc.contains("layers") ? &doc["layers"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        error = file + ": layers: expected a list of layer names";
        return nullptr;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = file + ": layers[" + std::to_string(i) + "]: ";
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            error = where + "expected a layer name, got " + (entry.is_string() ? "empty text" : JsonKindName(entry));
            return nullptr;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        // Names must be unique, since NameToIndex stops at the first match and a second entry of
        // the same name could never be reached by name.
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            error = where + "duplicate layer \"" + name + "\"";
            return nullptr;
        }
        names.push_back(name);
    }
    return std::make_unique<LayerTable>(std::move(names));
}

}  // namespace engine
