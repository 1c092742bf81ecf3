#pragma once
// A physics world's collision matrix as an asset under its own path, so every user of one store shares
// it: Self names its key of data/Layers.json (KEY) and its path (PATH), and reads as CollisionMatrix::Read
// does (a missing file or key gives the full matrix; a fault names the file and the entry).
//
//   class CollisionMatrix2D : public CollisionMatrixAsset<CollisionMatrix2D> { ... KEY, PATH ... };
//   CollisionMatrix2D* matrix = store.Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error);
#include <memory>
#include <string>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first
#include "engine/scene/CollisionMatrix.h"

namespace engine {

template <class Self>
class CollisionMatrixAsset : public Asset, public CollisionMatrix {
public:
    static std::unique_ptr<Self> LoadAsset(AssetStore& store, const std::string&, std::string& error) {
        auto matrix = std::make_unique<Self>();
        if (!Read(store, Self::KEY, *matrix, error)) return nullptr;
        return matrix;
    }
};

}  // namespace engine
