#pragma once
// Keeps a point of the body on this node at a distance from a point of another body, or from a fixed
// world point when connectedBody is not set. Needs a Rigidbody2D on the same node. Fields are read at
// every physics step; a change remakes the joint there.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class b2Joint;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;

class DistanceJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;   // not set: connectedAnchor is a world point
    glm::vec2 anchor{0};              // in this body's space, units
    glm::vec2 connectedAnchor{0};     // in the connected body's space, or in the world
    // Units. With autoConfigureDistance the joint takes the anchors' distance when it is made and
    // writes it here.
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;     // a rope: slack up to distance, never longer
    bool enableCollision = false;     // whether the two bodies still collide with each other

    // Whether the joint holds the bodies now.
    bool IsInWorld() const { return joint != nullptr; }

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;
    ~DistanceJoint2D() override;

private:
    friend class Physics2DWorld;

    Physics2DWorld* physics = nullptr;  // while registered
    b2Joint* joint = nullptr;
    // The fields the joint was made with.
    struct Built {
        glm::vec2 anchor{0}, connectedAnchor{0};
        float distance = 0;
        bool autoConfigureDistance = false, maxDistanceOnly = false, enableCollision = false;
        bool operator==(const Built&) const = default;
    } builtWith;
};

}  // namespace engine
