#pragma once
// Which layers' colliders meet in the 2D world, read from the "collisions2D" key of data/Layers.json
// beside the layer names:
//   {"layers": ["Default", "Pin", "Ghost"], "collisions2D": {"ignore": [["Pin", "Default"], ["Ghost", "*"]]}}
// Every pair of layers collides unless the file says otherwise; "*" stands for every layer. Triggers
// follow the matrix too.
//
// The matrix is an asset under its own path, so every user of one store shares it:
//   CollisionMatrix2D* matrix = store.Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error);
#include <array>
#include <memory>
#include <string>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first
#include "engine/physics2d/LayerMask2D.h"

namespace engine {

class CollisionMatrix2D : public Asset {
public:
    static constexpr const char* PATH = "Layers.collisions2D";

    CollisionMatrix2D();  // everything collides

    // Layers outside 0..31 collide with everything.
    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool value);
    // The layers that layer meets, as a mask.
    int MaskOf(int layer) const;

    // Reads the "collisions2D" key of <root>/Layers.json, naming layers through the store's LayerTable.
    // A missing file or key gives the full matrix; a fault names the file and the entry.
    static std::unique_ptr<CollisionMatrix2D> LoadAsset(AssetStore& store, const std::string& path, std::string& error);

private:
    std::array<uint32_t, MAX_LAYERS_2D> masks;
};

}  // namespace engine
