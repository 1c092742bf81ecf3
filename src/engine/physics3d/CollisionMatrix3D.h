#pragma once
// Which layers' colliders meet in the 3D world: the "collisions3D" key of data/Layers.json, in the form
// of engine/scene/CollisionMatrix.h. Triggers follow it too; ray casts take a layer mask of their own.
//
//   CollisionMatrix3D* matrix = store.Load<CollisionMatrix3D>(CollisionMatrix3D::PATH, &error);
#include "engine/scene/CollisionMatrixAsset.h"

namespace engine {

class CollisionMatrix3D : public CollisionMatrixAsset<CollisionMatrix3D> {
public:
    static constexpr const char* PATH = "Layers.collisions3D";
    static constexpr const char* KEY = "collisions3D";
};

}  // namespace engine
