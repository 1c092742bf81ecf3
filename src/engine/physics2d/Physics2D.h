#pragma once
// Queries of a world's 2D physics. They see bodies and static colliders where their nodes are now, and
// colliders enabled since the last step; shape changes show from the next step. Triggers are hit too.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/physics2d/LayerMask2D.h"

namespace engine {

class Collider2D;
class Node;
class Rigidbody2D;
class World;

struct RaycastHit2D {
    glm::vec2 point{0};         // where the ray meets the collider; the origin when it starts inside
    glm::vec2 normal{0};        // of the surface hit; against the ray when it starts inside
    float distance = 0;         // from the origin, units
    float fraction = 0;         // distance / the ray's length
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // not set for a collider without a body
    Ref<Node> node;              // the collider's node
};

namespace Physics2D {

// The longest ray a query casts, units: "as far as the level goes".
constexpr float MAX_RAY_DISTANCE = 100000;

// The nearest collider on a layer of layerMask along the ray, a collider the origin lies inside first
// (at distance 0). direction need not be unit length; a zero direction hits nothing.
std::optional<RaycastHit2D> Raycast(World& world, glm::vec2 origin, glm::vec2 direction,
                                    float distance = MAX_RAY_DISTANCE, int layerMask = ALL_LAYERS);
// Every collider along the ray, nearest first, each once.
std::vector<RaycastHit2D> RaycastAll(World& world, glm::vec2 origin, glm::vec2 direction,
                                     float distance = MAX_RAY_DISTANCE, int layerMask = ALL_LAYERS);
// A collider on a layer of layerMask that holds the point (the first one found), or nullptr.
Collider2D* OverlapPoint(World& world, glm::vec2 point, int layerMask = ALL_LAYERS);
// Every collider on a layer of layerMask that holds the point, each once.
std::vector<Collider2D*> OverlapPointAll(World& world, glm::vec2 point, int layerMask = ALL_LAYERS);
// Every collider on a layer of layerMask that overlaps the circle.
std::vector<Collider2D*> OverlapCircle(World& world, glm::vec2 center, float radius, int layerMask = ALL_LAYERS);

}  // namespace Physics2D
}  // namespace engine
