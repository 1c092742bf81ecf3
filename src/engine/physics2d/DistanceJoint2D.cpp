/*
 * Describes the joint's fields to the type system and registers the component with its world's 2D
 * physics while it is enabled; the Box2D joint itself is made later, in the physics step.
 */
#include "engine/physics2d/DistanceJoint2D.h"

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void DistanceJoint2D::Describe(TypeBuilder& t) {
    t.Field<&DistanceJoint2D::connectedBody>("connectedBody")
        .Field<&DistanceJoint2D::anchor>("anchor")
        .Field<&DistanceJoint2D::connectedAnchor>("connectedAnchor")
        .Field<&DistanceJoint2D::distance>("distance")
        .Field<&DistanceJoint2D::autoConfigureDistance>("autoConfigureDistance")
        .Field<&DistanceJoint2D::maxDistanceOnly>("maxDistanceOnly")
        .Field<&DistanceJoint2D::enableCollision>("enableCollision");
}

void DistanceJoint2D::OnEnable() {
    if (World* w = GetWorld()) Physics2DWorld::Of(*w).AddJoint(*this);
}

void DistanceJoint2D::OnDisable() {
    if (physics) physics->RemoveJoint(*this);
}

// Covers a joint destroyed while still registered. After OnDisable this does nothing, because
// RemoveJoint has already cleared physics.
DistanceJoint2D::~DistanceJoint2D() {
    if (physics) physics->RemoveJoint(*this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::DistanceJoint2D, "DistanceJoint2D")
