/*
 * Holds a rigid body's settings and requests, and hands them to Bullet when there is a Bullet body
 * to take them. Two pointers choose the path through most methods: physics is set while the
 * component is registered with the world, body while the Bullet object exists, so a registered
 * component may still be without a body. Damping, gravity and freezing go to the live body, while
 * a new type or mass asks the world for a rebuild. Forces and kinematic moves gather in pending
 * fields and queue the body for the next step.
 */
#include "engine/physics3d/Rigidbody3D.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics3d/BulletMath3D.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

const std::vector<std::pair<std::string, int>>& EnumNames(BodyType3D) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"DYNAMIC", static_cast<int>(BodyType3D::DYNAMIC)},
        {"KINEMATIC", static_cast<int>(BodyType3D::KINEMATIC)},
        {"STATIC", static_cast<int>(BodyType3D::STATIC)},
    };
    return names;
}

void Freeze3D::Describe(TypeBuilder& t) {
    t.Field<&Freeze3D::positionX>("positionX")
        .Field<&Freeze3D::positionY>("positionY")
        .Field<&Freeze3D::positionZ>("positionZ")
        .Field<&Freeze3D::rotationX>("rotationX")
        .Field<&Freeze3D::rotationY>("rotationY")
        .Field<&Freeze3D::rotationZ>("rotationZ");
}

void Rigidbody3D::Describe(TypeBuilder& t) {
    t.Field<&Rigidbody3D::bodyType>("bodyType")
        .Field<&Rigidbody3D::mass>("mass")
        .Field<&Rigidbody3D::linearDamping>("linearDamping")
        .Field<&Rigidbody3D::angularDamping>("angularDamping")
        .Field<&Rigidbody3D::useGravity>("useGravity")
        .Field<&Rigidbody3D::gravityScale>("gravityScale")
        .Field<&Rigidbody3D::freeze>("freeze")
        .Field<&Rigidbody3D::velocity>("velocity")
        .Field<&Rigidbody3D::angularVelocity>("angularVelocity");
}

Rigidbody3D::Rigidbody3D() = default;

// Covers a component destroyed while still registered, which the world's lists and queues would
// otherwise go on referring to.
Rigidbody3D::~Rigidbody3D() {
    if (physics) physics->RemoveBody(*this);
}

void Rigidbody3D::OnEnable() {
    if (World* w = GetWorld()) Physics3DWorld::Of(*w).AddBody(*this);
}

void Rigidbody3D::OnDisable() {
    if (physics) {
        // What it was doing is kept for when it comes back.
        if (body) velocity = Velocity(), angularVelocity = AngularVelocity();
        // Comes after the velocities are read: they are taken from body, which exists only while
        // in the world.
        physics->RemoveBody(*this);
    }
}

// Also runs when the world writes a pose to the node; its writing field is there to tell that from
// a move made by code.
void Rigidbody3D::OnTransformChanged(Node&) {
    if (physics) physics->NodeMoved(*this);
}

void Rigidbody3D::OnLayerChanged(Node&) {
    if (physics) physics->NodeLayerChanged(*this);
}

void Rigidbody3D::OnContactHooksChanged(Node&) {
    if (physics) physics->MarkListeners(*this);
}

void Rigidbody3D::SetBodyType(BodyType3D value) {
    if (value == bodyType) return;
    // Clears the stored values, which Velocity() and AngularVelocity() report only while there is
    // no body.
    if (value == BodyType3D::DYNAMIC) velocity = angularVelocity = glm::vec3(0);
    bodyType = value;
    // A kinematic move still waiting belongs to the old type, so it is dropped.
    moving = false;
    if (!physics) return;
    physics->BodyChanged(*this);
    // A triangle mesh may no longer ride on it (or may now): its colliders look again.
    physics->CollidersBelowChanged(*this);
}

void Rigidbody3D::SetMass(float kg) {
    // The negated test also turns away NaN, which kg <= 0 would let through. AddForce divides by
    // the mass.
    if (!(kg > 0) || kg == mass) return;
    mass = kg;
    if (physics) physics->BodyChanged(*this);
}

void Rigidbody3D::SetDamping(float linear, float angular) {
    linearDamping = linear;
    angularDamping = angular;
    ApplyDamping();
}

void Rigidbody3D::ApplyDamping() {
    if (body) body->setDamping(glm::clamp(linearDamping, 0.0f, 1.0f), glm::clamp(angularDamping, 0.0f, 1.0f));
}

void Rigidbody3D::SetUseGravity(bool value) {
    useGravity = value;
    ApplyGravity();
}

void Rigidbody3D::SetGravityScale(float value) {
    gravityScale = value;
    ApplyGravity();
}

void Rigidbody3D::ApplyGravity() {
    if (physics) physics->ApplyGravity(*this);
}

void Rigidbody3D::SetFreeze(const Freeze3D& value) {
    freeze = value;
    ApplyFactors();
}

void Rigidbody3D::ApplyFactors() {
    if (!body) return;
    const btVector3 linear(freeze.positionX ? 0 : 1, freeze.positionY ? 0 : 1, freeze.positionZ ? 0 : 1);
    const btVector3 angular(freeze.rotationX ? 0 : 1, freeze.rotationY ? 0 : 1, freeze.rotationZ ? 0 : 1);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // The factors limit what forces and impulses add, not the velocity already there, so that is
    // masked too: (3, 2, 0) with positionX frozen becomes (0, 2, 0).
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);
    if (IsDynamic()) body->activate(true);  // released axes move again at once
}

glm::vec3 Rigidbody3D::Velocity() const { return body ? ToGlm(body->getLinearVelocity()) : velocity; }

void Rigidbody3D::SetVelocity(const glm::vec3& value) {
    if (!body) {
        velocity = value;
        return;
    }
    // In the world only a dynamic body takes a velocity; without a Bullet body the value is stored
    // whatever the type.
    if (!IsDynamic()) return;
    body->setLinearVelocity(ToBullet(value) * body->getLinearFactor());
    body->activate(true);
    physics->QueueAction(*this);  // the next step starts from it
}

glm::vec3 Rigidbody3D::AngularVelocity() const { return body ? ToGlm(body->getAngularVelocity()) : angularVelocity; }

void Rigidbody3D::SetAngularVelocity(const glm::vec3& value) {
    if (!body) {
        angularVelocity = value;
        return;
    }
    if (!IsDynamic()) return;
    body->setAngularVelocity(ToBullet(value) * body->getAngularFactor());
    body->activate(true);
}

glm::vec3 Rigidbody3D::Position() const {
    return body ? ToGlm(body->getWorldTransform().getOrigin()) : GetNode()->Position();
}

glm::quat Rigidbody3D::Rotation() const {
    return body ? ToGlm(body->getWorldTransform().getRotation()) : GetNode()->Rotation();
}

void Rigidbody3D::AddForce(const glm::vec3& force, ForceMode3D mode) {
    if (!IsDynamic() || !physics) return;
    // Forces add up until the step, while the two immediate modes become a velocity change and
    // leave through SetVelocity, which does its own queueing. With a mass of 2, an acceleration of
    // 10 adds a force of 20, and an impulse of 10 adds 5 units/s.
    switch (mode) {
        case ForceMode3D::FORCE: pendingForce += force; break;
        case ForceMode3D::ACCELERATION: pendingForce += force * mass; break;
        case ForceMode3D::IMPULSE: SetVelocity(Velocity() + force / mass); return;
        case ForceMode3D::VELOCITY_CHANGE: SetVelocity(Velocity() + force); return;
    }
    forced = true;
    physics->QueueAction(*this);
}

void Rigidbody3D::AddTorque(const glm::vec3& torque, ForceMode3D mode) {
    if (!IsDynamic() || !physics) return;
    if (!body) physics->SyncTransforms();  // the turn needs the inertia of the body's shape
    // The sync may still leave the component without a body; the torque is then dropped.
    if (!body) return;
    // Bullet multiplies torque by the inverse inertia, so the modes that ignore mass multiply by
    // the inertia first to cancel it. With an inertia of 2 about an axis, a change of 3 radians/s
    // is sent as an impulse of 6.
    const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode3D::FORCE: pendingTorque += torque; break;
        case ForceMode3D::ACCELERATION: pendingTorque += ToGlm(inertia * ToBullet(torque)); break;
        case ForceMode3D::IMPULSE:
            body->applyTorqueImpulse(ToBullet(torque));
            body->activate(true);
            return;
        case ForceMode3D::VELOCITY_CHANGE:
            body->applyTorqueImpulse(inertia * ToBullet(torque));
            body->activate(true);
            return;
    }
    forced = true;
    physics->QueueAction(*this);
}

void Rigidbody3D::AddRelativeForce(const glm::vec3& force, ForceMode3D mode) { AddForce(Rotation() * force, mode); }

void Rigidbody3D::AddRelativeTorque(const glm::vec3& torque, ForceMode3D mode) {
    AddTorque(Rotation() * torque, mode);
}

void Rigidbody3D::MovePosition(const glm::vec3& position) {
    if (IsKinematic() && physics) {
        // The first move since the last step fills in the other target with the present pose, so a
        // move alone does not turn the body. If MoveRotation came first, moving is already set and
        // its target is kept.
        if (!moving) rotationTarget = Rotation();
        moveTarget = position;
        moving = true;
        physics->QueueAction(*this);
        return;
    }
    // The node reports this move back through OnTransformChanged, as it does for any other.
    GetNode()->SetPosition(position);
}

void Rigidbody3D::MoveRotation(const glm::quat& rotation) {
    if (IsKinematic() && physics) {
        if (!moving) moveTarget = Position();
        rotationTarget = glm::normalize(rotation);
        moving = true;
        physics->QueueAction(*this);
        return;
    }
    GetNode()->SetRotation(rotation);
}

// A body that is not dynamic, or not in the world yet, counts as awake.
bool Rigidbody3D::IsSleeping() const { return body && IsDynamic() && !body->isActive(); }

void Rigidbody3D::WakeUp() {
    if (body && IsDynamic()) body->activate(true);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rigidbody3D, "Rigidbody3D")
