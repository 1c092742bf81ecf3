#pragma once
// What a collision hook receives. Pointers are valid for the length of the hook; "other" is what this
// side touched, "own" is this side.
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class Node;

struct Collision2D {
    Collider2D* collider = nullptr;        // the other collider
    Rigidbody2D* rigidbody = nullptr;      // its body; nullptr for a collider without one
    Node* node = nullptr;                  // the other collider's node
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    glm::vec2 normal{0};                   // unit, from this side toward the other
    int pointCount = 0;                    // 0 to 2 world points of contact
    glm::vec2 points[2]{};
    // The other body's velocity minus this one's as the step began, units/s: the speed of an impact,
    // before the contact stopped it.
    glm::vec2 relativeVelocity{0};
};

}  // namespace engine
