#pragma once
// Queries of a world's 3D physics. They first bring the world in line with what moved or changed since
// the last sync, so they see every node where it is now.
#include <optional>

#include <glm/glm.hpp>

#include "engine/camera/Ray.h"
#include "engine/core/Object.h"
#include "engine/scene/CollisionMatrix.h"

namespace engine {

class Camera;
class Collider3D;
class Node;
class Rigidbody3D;
class World;

struct RaycastHit3D {
    glm::vec3 point{0};
    glm::vec3 normal{0};         // unit, of the surface hit
    float distance = 0;          // from the origin, units
    Ref<Collider3D> collider;
    Ref<Rigidbody3D> rigidbody;  // not set for a static collider
    Ref<Node> node;              // the collider's node
    int triangleIndex = -1;      // the triangle of a mesh collider hit; -1 for other shapes
    glm::vec2 textureCoord{0};   // on a mesh collider with texture coordinates; {0, 0} otherwise
};

namespace Physics3D {

using engine::ALL_LAYERS;  // a layer mask with every layer
// The longest ray a query casts, units: "as far as the level goes".
constexpr float MAX_RAY_DISTANCE = 100000;

// The nearest collider on a layer of layerMask (one bit per layer index) along the ray, within
// maxDistance. direction need not be unit length; a zero direction hits nothing. Triggers are hit
// unless hitTriggers is false. A ray that starts inside a collider does not hit it from within.
std::optional<RaycastHit3D> Raycast(World& world, const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = MAX_RAY_DISTANCE, int layerMask = ALL_LAYERS,
                                    bool hitTriggers = true);
std::optional<RaycastHit3D> Raycast(World& world, const Ray& ray, float maxDistance = MAX_RAY_DISTANCE,
                                    int layerMask = ALL_LAYERS, bool hitTriggers = true);
// The ray through a screen point of the camera (pixels, origin at the bottom left) into its world.
std::optional<RaycastHit3D> ScreenRaycast(const Camera& camera, const glm::vec2& screenPoint,
                                          float maxDistance = MAX_RAY_DISTANCE, int layerMask = ALL_LAYERS,
                                          bool hitTriggers = true);

}  // namespace Physics3D
}  // namespace engine
