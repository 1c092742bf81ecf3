/*
 * Loads the 3D layer matrix by reading KEY, whatever path is asked for; a failed Read gives a null
 * result.
 */
#include "engine/physics3d/CollisionMatrix3D.h"

namespace engine {

std::unique_ptr<CollisionMatrix3D> CollisionMatrix3D::LoadAsset(AssetStore& store, const std::string&,
                                                                std::string& error) {
    auto matrix = std::make_unique<CollisionMatrix3D>();
    if (!Read(store, KEY, *matrix, error)) return nullptr;
    return matrix;
}

}  // namespace engine
