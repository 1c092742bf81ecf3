#pragma once
// What a 3D collision hook receives. Pointers are valid for the length of the hook; "other" is what this
// side touched, "own" is this side.
#include <glm/glm.hpp>

namespace engine {

class Collider3D;
class Rigidbody3D;
class Node;

struct Collision3D {
    static constexpr int MAX_POINTS = 4;

    Collider3D* collider = nullptr;      // the other collider
    Rigidbody3D* rigidbody = nullptr;    // its body; nullptr for a static collider
    Node* node = nullptr;                // the other collider's node
    Collider3D* ownCollider = nullptr;
    Rigidbody3D* ownRigidbody = nullptr;
    glm::vec3 normal{0};                 // unit, from this side toward the other
    int pointCount = 0;                  // world points of contact, on the other's surface
    glm::vec3 points[MAX_POINTS]{};
    // The other body's velocity minus this one's as the step began, units/s: the speed of an impact,
    // before the contact stopped it.
    glm::vec3 relativeVelocity{0};
    float impulse = 0;                   // what the contact pushed with during the step, N*s
};

}  // namespace engine
