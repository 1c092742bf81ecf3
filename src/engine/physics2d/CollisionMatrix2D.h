#pragma once
// Which layers' colliders meet in the 2D world: the "collisions2D" key of data/Layers.json, in the form
// of engine/scene/CollisionMatrix.h:
//   {"layers": ["Default", "Pin", "Ghost"], "collisions2D": {"ignore": [["Pin", "Default"], ["Ghost", "*"]]}}
//
//   CollisionMatrix2D* matrix = store.Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error);
#include "engine/scene/CollisionMatrixAsset.h"

namespace engine {

class CollisionMatrix2D : public CollisionMatrixAsset<CollisionMatrix2D> {
public:
    static constexpr const char* PATH = "Layers.collisions2D";
    static constexpr const char* KEY = "collisions2D";
};

}  // namespace engine
