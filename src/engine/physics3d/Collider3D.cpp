/*
 * Forwards what happens to a 3D collider, such as its node moving or a setter being called, to the
 * Physics3DWorld it is registered with. While the physics pointer is null these notices do
 * nothing; OnEnable finds the world through GetWorld instead. AppendWorldTriangles works apart
 * from that, from the subclass's triangles and the node's transform.
 */
#include "engine/physics3d/Collider3D.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

void Collider3D::Describe(TypeBuilder& t) {
    t.Field<&Collider3D::isTrigger>("isTrigger")
        .Field<&Collider3D::center>("center")
        .Field<&Collider3D::friction>("friction")
        .Field<&Collider3D::bounciness>("bounciness");
}

Collider3D::Collider3D() = default;

Collider3D::~Collider3D() {
    if (physics) physics->RemoveCollider(*this);
}

void Collider3D::OnEnable() {
    if (World* w = GetWorld()) Physics3DWorld::Of(*w).AddCollider(*this);
}

void Collider3D::OnDisable() {
    if (physics) physics->RemoveCollider(*this);
}

void Collider3D::OnTransformChanged(Node&) {
    if (physics) physics->NodeMoved(*this);
}

void Collider3D::OnLayerChanged(Node&) {
    if (physics) physics->NodeLayerChanged(*this);
}

void Collider3D::OnContactHooksChanged(Node&) {
    if (physics) physics->MarkListeners(*this);
}

void Collider3D::ShapeChanged() {
    if (physics) physics->ColliderChanged(*this);
}

void Collider3D::SetTrigger(bool value) {
    // Only a real change is passed on here; SetCenter and SetMaterial notify the world on every
    // call.
    if (value == isTrigger) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider3D::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void Collider3D::SetMaterial(float newFriction, float newBounciness) {
    friction = newFriction;
    bounciness = newBounciness;
    ShapeChanged();
}

void Collider3D::AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& indices) const {
    std::vector<glm::vec3> local;
    const size_t firstIndex = indices.size();
    AppendLocalTriangles(local, indices);
    // Subclass indices count from 0 in local, so they are moved past the vertices already there:
    // with 12 floats present, new index 0 becomes 4.
    const int base = static_cast<int>(vertices.size() / 3);
    for (size_t i = firstIndex; i < indices.size(); ++i) indices[i] += base;
    const Node* node = GetNode();
    for (const glm::vec3& v : local) {
        // The center is added before the transform, so it turns and scales with the node.
        const glm::vec3 w = node->TransformPoint(v + center);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
}

}  // namespace engine
