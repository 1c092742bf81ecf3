#pragma once
// Which layers' colliders meet in the 3D world: the "collisions3D" key of data/Layers.json, in the form
// of engine/scene/CollisionMatrix.h. Triggers follow it too; ray casts take a layer mask of their own.
//
// An asset under its own path, so every user of one store shares it:
//   CollisionMatrix3D* matrix = store.Load<CollisionMatrix3D>(CollisionMatrix3D::PATH, &error);
#include <memory>
#include <string>

#include "engine/data/TypeRegistry.h"  // brings AssetStore.h, which needs it first
#include "engine/scene/CollisionMatrix.h"

namespace engine {

class CollisionMatrix3D : public Asset, public CollisionMatrix {
public:
    static constexpr const char* PATH = "Layers.collisions3D";
    static constexpr const char* KEY = "collisions3D";

    static std::unique_ptr<CollisionMatrix3D> LoadAsset(AssetStore& store, const std::string& path, std::string& error);
};

}  // namespace engine
