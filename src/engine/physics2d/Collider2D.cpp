/*
 * Registers a collider with its world's Physics2DWorld when enabled, and passes on node moves and
 * removal through the physics pointer, which is null while the collider is not registered.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

void Collider2D::Describe(TypeBuilder& t) {
    t.Field<&Collider2D::isTrigger>("isTrigger")
        .Field<&Collider2D::offset>("offset")
        .Field<&Collider2D::friction>("friction")
        .Field<&Collider2D::bounciness>("bounciness")
        .Field<&Collider2D::density>("density");
}

void Collider2D::OnEnable() {
    if (World* w = GetWorld()) Physics2DWorld::Of(*w).AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics) physics->RemoveCollider(*this);
}

Collider2D::~Collider2D() {
    if (physics) physics->RemoveCollider(*this);
}

void Collider2D::OnTransformChanged(Node&) {
    if (physics) physics->ColliderMoved(*this);
}

// Compares exactly with the values last built, so the smallest edit counts. The fields of the
// derived shape are left to ShapeChanged.
bool Collider2D::BaseFieldsChanged() const {
    return isTrigger != builtWith.isTrigger || offset != builtWith.offset || friction != builtWith.friction ||
           bounciness != builtWith.bounciness || density != builtWith.density;
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    // A collider with several fixtures contains the point if one of them does.
    for (const b2Fixture* f : fixtures)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

}  // namespace engine
