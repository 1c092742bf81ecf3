#pragma once
// Which layers meet in a physics world: a symmetric matrix of the 32 layer indices, read from a key of
// data/Layers.json beside the layer names ("collisions2D" for the 2D world, "collisions3D" for the 3D):
//   {"layers": ["Default", "Player", "Ghost"], "collisions3D": {"ignore": [["Player", "Ghost"], ["Ghost", "*"]]}}
// Every pair collides unless the key's "ignore" list names it; "*" stands for every layer. Triggers
// follow the matrix too; queries take a layer mask of their own (one bit per layer index).
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class AssetStore;

class CollisionMatrix {
public:
    static constexpr int MAX_LAYERS = 32;

    CollisionMatrix();  // everything collides

    // Layers outside 0..31 collide with everything.
    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool value);
    // The layers that layer meets, one bit each; -1 (every layer) for a layer outside 0..31.
    int MaskOf(int layer) const;

    // Fills out from the given key of <root>/Layers.json, naming layers through the store's LayerTable.
    // A missing file or key leaves the full matrix; a fault names the file and the entry.
    static bool Read(AssetStore& store, const std::string& key, CollisionMatrix& out, std::string& error);

private:
    std::array<uint32_t, MAX_LAYERS> masks;
};

constexpr int ALL_LAYERS = -1;  // a layer mask with every layer, even one outside the mask's range

// The bit of a layer index in a mask; 0 for an index outside 0..31.
inline uint32_t LayerMaskBit(int layer) {
    return layer >= 0 && layer < CollisionMatrix::MAX_LAYERS ? 1u << layer : 0u;
}
inline bool MaskHasLayer(int mask, int layer) {
    return mask == ALL_LAYERS || (static_cast<uint32_t>(mask) & LayerMaskBit(layer)) != 0;
}

}  // namespace engine
