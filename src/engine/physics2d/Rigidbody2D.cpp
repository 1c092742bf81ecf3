/*
 * Carries calls on a 2D body to Box2D and keeps its fields in step with it. Enabling registers the
 * component with the world's physics; from then on `physics` is the way to report node moves and
 * removal. `body` may still be null at that point, so calls that need Box2D check it and otherwise
 * fall back to the node, store the request or drop it.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

const std::vector<std::pair<std::string, int>>& EnumNames(BodyType2D) {
    // The numbers must match the order of the BodyType2D enumerators.
    static const std::vector<std::pair<std::string, int>> names{
        {"DYNAMIC", 0}, {"KINEMATIC", 1}, {"STATIC", 2}};
    return names;
}

void Rigidbody2D::Describe(TypeBuilder& t) {
    t.Field<&Rigidbody2D::bodyType>("bodyType")
        .Field<&Rigidbody2D::mass>("mass")
        .Field<&Rigidbody2D::gravityScale>("gravityScale")
        .Field<&Rigidbody2D::linearDamping>("linearDamping")
        .Field<&Rigidbody2D::angularDamping>("angularDamping")
        .Field<&Rigidbody2D::fixedRotation>("fixedRotation")
        .Field<&Rigidbody2D::velocity>("velocity")
        .Field<&Rigidbody2D::angularVelocity>("angularVelocity")
        .Field<&Rigidbody2D::simulated>("simulated")
        .Operation<&Rigidbody2D::SetVelocity>("SetVelocity")
        .Operation<&Rigidbody2D::AddForce>("AddForce")
        .Operation<&Rigidbody2D::AddImpulse>("AddImpulse")
        .Operation<&Rigidbody2D::MovePosition>("MovePosition");
}

void Rigidbody2D::OnEnable() {
    if (World* w = GetWorld()) Physics2DWorld::Of(*w).AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics) physics->RemoveBody(*this);
}

// Uses GetSystem, not Of, which would add a physics world during teardown.
void Rigidbody2D::OnDestroy() {
    // Colliders left out of the world while this body was disabled go to the next body up, or stand.
    if (World* w = GetWorld())
        if (auto* p = w->GetSystem<Physics2DWorld>()) p->ReattachBelow(*GetNode());
}

void Rigidbody2D::OnTransformChanged(Node&) {
    if (physics) physics->BodyMoved(*this);
}

// Covers a body destroyed while still registered.
Rigidbody2D::~Rigidbody2D() {
    if (physics) physics->RemoveBody(*this);
}

void Rigidbody2D::SetVelocity(glm::vec2 value) {
    velocity = value;
    if (body && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity({value.x, value.y});
        // Recording the value as known keeps the next step from taking it for a field edit.
        knownVelocity = value;
    }
}

glm::vec2 Rigidbody2D::Position() const {
    if (body) return {body->GetPosition().x, body->GetPosition().y};
    const Node* n = GetNode();
    return n ? glm::vec2(n->Position()) : glm::vec2(0);
}

float Rigidbody2D::Rotation() const {
    // Box2D doesn't wrap its angle, so one and a half turns can read 540 degrees.
    if (body) return glm::degrees(body->GetAngle());
    const Node* n = GetNode();
    return n ? n->EulerAngles().z : 0.0f;
}

void Rigidbody2D::AddForce(glm::vec2 force) {
    if (body && body->GetType() == b2_dynamicBody && body->IsEnabled()) body->ApplyForceToCenter({force.x, force.y}, true);
    else if (bodyType == BodyType2D::DYNAMIC && simulated) pendingForce += force;
}

void Rigidbody2D::AddImpulse(glm::vec2 impulse) {
    if (!body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) return;
    body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    // Reads the result back at once: an impulse of 6 on a mass of 2 adds 3 to the speed.
    knownVelocity = velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
}

// Unlike a force, a torque that can't act now is dropped, not stored.
void Rigidbody2D::AddTorque(float torque) {
    if (body && body->GetType() == b2_dynamicBody && body->IsEnabled()) body->ApplyTorque(torque, true);
}

// A later call before the step replaces the earlier target.
void Rigidbody2D::MovePosition(glm::vec2 position) { pendingMove = position; }

float Rigidbody2D::CurrentMass() const { return body ? body->GetMass() : 0.0f; }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rigidbody2D, "Rigidbody2D")
