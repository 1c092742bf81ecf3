/*
 * Keeps one 32-bit row per layer and fills the rows from a list of ignored pairs. The rows start
 * full, and Read clears bits through SetCollides, which writes both rows of a pair so that
 * Collides may look at just one. Read resolves names to indices with the store's LayerTable, so
 * the order of names in the file decides which bits are touched.
 */
#include "engine/scene/CollisionMatrix.h"

#include <vector>

#include "engine/scene/JsonFile.h"
#include "engine/scene/Layers.h"

namespace engine {

CollisionMatrix::CollisionMatrix() { masks.fill(~0u); }

bool CollisionMatrix::Collides(int layerA, int layerB) const {
    // The zero test also guards the array access: a negative index or one of 32 and up returns
    // before it can subscript masks.
    if (LayerMaskBit(layerA) == 0 || LayerMaskBit(layerB) == 0) return true;
    return (masks[layerA] & LayerMaskBit(layerB)) != 0;
}

void CollisionMatrix::SetCollides(int layerA, int layerB, bool value) {
    if (LayerMaskBit(layerA) == 0 || LayerMaskBit(layerB) == 0) return;
    if (value) {
        masks[layerA] |= LayerMaskBit(layerB);
        masks[layerB] |= LayerMaskBit(layerA);
    } else {
        // Ignoring layers 1 and 2 clears bit 2 of masks[1], giving 0xFFFFFFFB, and bit 1 of
        // masks[2], giving 0xFFFFFFFD.
        masks[layerA] &= ~LayerMaskBit(layerB);
        masks[layerB] &= ~LayerMaskBit(layerA);
    }
}

int CollisionMatrix::MaskOf(int layer) const {
    return LayerMaskBit(layer) == 0 ? ALL_LAYERS : static_cast<int>(masks[layer]);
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
    // Read reuses the same two vectors for each pair, so indices left from the previous pair must
    // go first.
    out.clear();
    if (name == "*") {
        // Expands to the named layers only; bits of indices without a name stay set. With three
        // layers, ["Ghost", "*"] and Ghost at 2 leave masks[2] at 0xFFFFFFF8.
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

bool CollisionMatrix::Read(AssetStore& store, const std::string& key, CollisionMatrix& out, std::string& error) {
    const std::string file = std::string(LayerTable::PATH) + ".json";
    if (!std::filesystem::exists(store.Root() / file)) return true;
    LayerTable* layers = store.Load<LayerTable>(LayerTable::PATH, &error);
    if (!layers) return false;
    Json doc;
    if (!ReadJsonFile(store.Root(), file, doc, error)) return false;
    if (!doc.is_object() || !doc.contains(key)) return true;
    // SetCollides ignores indices past 31, so without this check a pair naming such a layer would
    // be dropped silently. Larger tables still pass when the key is absent.
    if (layers->Count() > static_cast<size_t>(MAX_LAYERS)) {
        error = file + ": " + key + ": at most " + std::to_string(MAX_LAYERS) + " layers take part in physics";
        return false;
    }
    const Json& section = doc[key];
    if (!section.is_object()) {
        error = file + ": " + key + ": expected a record, got " + JsonKindName(section);
        return false;
    }
    for (const auto& [field, value] : section.items()) {
        if (field != "ignore") {
            error = file + ": " + key + "." + field + ": unknown field";
            return false;
        }
    }
    if (!section.contains("ignore")) return true;
    const Json& ignore = section["ignore"];
    if (!ignore.is_array()) {
        error = file + ": " + key + ".ignore: expected a list of layer pairs, got " + JsonKindName(ignore);
        return false;
    }
    std::vector<int> a, b;
    for (size_t i = 0; i < ignore.size(); ++i) {
        const std::string where = file + ": " + key + ".ignore[" + std::to_string(i) + "]";
        const Json& pair = ignore[i];
        if (!pair.is_array() || pair.size() != 2) {
            error = where + ": expected a pair of layer names";
            return false;
        }
        if (!ReadSide(pair[0], *layers, a, where + "[0]: ", error)) return false;
        if (!ReadSide(pair[1], *layers, b, where + "[1]: ", error)) return false;
        // Applied pair by pair, so a fault in a later entry returns false with the earlier pairs
        // already cleared in out.
        for (int x : a)
            for (int y : b) out.SetCollides(x, y, false);
    }
    return true;
}

}  // namespace engine
