/*
 * Keeps a bit mask per layer of the layers it collides with in 2D, and loads it from the
 * collisions2D section of the layer file. Every pair starts out colliding; SetCollides changes
 * both sides of a pair, so the masks stay symmetric and Collides reads just one. A missing file,
 * section or ignore list leaves everything colliding, while a malformed section gives null and a
 * reason in error.
 */
#include "engine/physics2d/CollisionMatrix2D.h"

#include "engine/scene/JsonFile.h"
#include "engine/scene/Layers.h"

namespace engine {

CollisionMatrix2D::CollisionMatrix2D() { masks.fill(~0u); }

bool CollisionMatrix2D::Collides(int layerA, int layerB) const {
    // A layer without a bit has no mask to look up and collides with everything. The test has to
    // come before the layer is used as an index.
    if (LayerBit(layerA) == 0 || LayerBit(layerB) == 0) return true;
    return (masks[layerA] & LayerBit(layerB)) != 0;
}

void CollisionMatrix2D::SetCollides(int layerA, int layerB, bool value) {
    if (LayerBit(layerA) == 0 || LayerBit(layerB) == 0) return;
    if (value) {
        masks[layerA] |= LayerBit(layerB);
        masks[layerB] |= LayerBit(layerA);
    } else {
        masks[layerA] &= ~LayerBit(layerB);
        masks[layerB] &= ~LayerBit(layerA);
    }
}

int CollisionMatrix2D::MaskOf(int layer) const {
    return LayerBit(layer) == 0 ? ALL_LAYERS : static_cast<int>(masks[layer]);
}

namespace {

// One side of an ignored pair: a layer name, or "*" for all of them. Fills the layer indices it names.
bool ReadSide(const Json& entry, const LayerTable& layers, std::vector<int>& out, const std::string& where,
              std::string& error) {
    if (!entry.is_string()) {
        error = where + "expected a layer name, got " + JsonKindName(entry);
        return false;
    }
    const std::string& name = entry.get_ref<const std::string&>();
    // The caller reuses its lists from pair to pair, so the previous pair's layers must go first.
    out.clear();
    if (name == "*") {
        // Covers just the layers in the table; mask bits past its count stay set.
        for (size_t i = 0; i < layers.Count(); ++i) out.push_back(static_cast<int>(i));
        return true;
    }
    const int index = layers.NameToIndex(name);
    if (index < 0) {
        error = where + "no layer \"" + name + "\"";
        return false;
    }
    out.push_back(index);
    return true;
}

}  // namespace

std::unique_ptr<CollisionMatrix2D> CollisionMatrix2D::LoadAsset(AssetStore& store, const std::string& path,
                                                                std::string& error) {
    const std::string file = std::string(LayerTable::PATH) + ".json";
    auto matrix = std::make_unique<CollisionMatrix2D>();
    if (!std::filesystem::exists(store.Root() / file)) return matrix;
    LayerTable* layers = store.Load<LayerTable>(LayerTable::PATH, &error);
    if (!layers) return nullptr;
    Json doc;
    if (!ReadJsonFile(store.Root(), file, doc, error)) return nullptr;
    if (!doc.is_object() || !doc.contains("collisions2D")) return matrix;
    // Checked only once the section is known to exist, so a longer layer table without 2D settings
    // still loads.
    if (layers->Count() > static_cast<size_t>(MAX_LAYERS_2D)) {
        error = file + ": collisions2D: at most " + std::to_string(MAX_LAYERS_2D) + " layers take part in 2D physics";
        return nullptr;
    }
    const Json& section = doc["collisions2D"];
    if (!section.is_object()) {
        error = file + ": collisions2D: expected a record, got " + JsonKindName(section);
        return nullptr;
    }
    for (const auto& [key, value] : section.items()) {
        // Refusing unknown keys keeps a misspelt "ignore" from silently leaving its pairs
        // colliding.
        if (key != "ignore") {
            error = file + ": collisions2D." + key + ": unknown field";
            return nullptr;
        }
    }
    if (!section.contains("ignore")) return matrix;
    const Json& ignore = section["ignore"];
    if (!ignore.is_array()) {
        error = file + ": collisions2D.ignore: expected a list of layer pairs, got " + JsonKindName(ignore);
        return nullptr;
    }
    std::vector<int> a, b;
    for (size_t i = 0; i < ignore.size(); ++i) {
        const std::string where = file + ": collisions2D.ignore[" + std::to_string(i) + "]";
        const Json& pair = ignore[i];
        if (!pair.is_array() || pair.size() != 2) {
            error = where + ": expected a pair of layer names";
            return nullptr;
        }
        if (!ReadSide(pair[0], *layers, a, where + "[0]: ", error)) return nullptr;
        if (!ReadSide(pair[1], *layers, b, where + "[1]: ", error)) return nullptr;
        // Clears every combination of the two sides: "*" with one layer cuts that layer off from
        // all in the table, itself included, and a layer paired with itself stops colliding with
        // its own kind.
        for (int x : a)
            for (int y : b) matrix->SetCollides(x, y, false);
    }
    return matrix;
}

}  // namespace engine
