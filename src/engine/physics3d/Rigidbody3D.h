#pragma once
// A 3D rigid body. Colliders on its node and on descendants without a body of their own move with it.
//
// The node's transform is where code puts a body: moving or turning the node of any body places the
// body there (a teleport, without velocity) at the next step or query. A dynamic body writes its pose
// back to its node after every step; a kinematic body moves by MovePosition and MoveRotation, which
// carry what rests on it and push what is in the way.
//
// Data sets the fields below; at run time the setters change them (a change reaches the world at once
// or at the next step). Velocities read the world's body while it is in the world.
//
// The centre of mass is the node's origin. Mass and velocities are SI: kg, units/s, radians/s.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider3D;
class Physics3DWorld;

enum class BodyType3D { DYNAMIC, KINEMATIC, STATIC };
const std::vector<std::pair<std::string, int>>& EnumNames(BodyType3D);

// How AddForce and AddTorque act.
enum class ForceMode3D {
    FORCE,            // N (N*m): over the next physics step, by the mass
    ACCELERATION,     // units/s² (radians/s²): over the next physics step, whatever the mass
    IMPULSE,          // N*s (N*m*s): at once, by the mass
    VELOCITY_CHANGE,  // units/s (radians/s): at once, whatever the mass
};

// Axes the solver does not move the body along or turn it about, in world axes. A frozen axis keeps its
// velocity at 0; moving the node still places the body anywhere.
struct Freeze3D {
    bool positionX = false, positionY = false, positionZ = false;
    bool rotationX = false, rotationY = false, rotationZ = false;

    static Freeze3D None() { return {}; }
    static Freeze3D Rotation() { return {false, false, false, true, true, true}; }
    friend bool operator==(const Freeze3D&, const Freeze3D&) = default;
    static void Describe(TypeBuilder& t);
};

class Rigidbody3D : public Component, private NodeObserver {
public:
    Rigidbody3D();
    ~Rigidbody3D() override;

    BodyType3D BodyType() const { return bodyType; }
    bool IsDynamic() const { return bodyType == BodyType3D::DYNAMIC; }
    bool IsKinematic() const { return bodyType == BodyType3D::KINEMATIC; }
    // Switching keeps the body's place; a body made dynamic starts from rest.
    void SetBodyType(BodyType3D value);

    float Mass() const { return mass; }
    void SetMass(float kg);  // more than 0
    // Velocity lost per second, as a fraction from 0 (none) to 1 (all of it).
    float LinearDamping() const { return linearDamping; }
    float AngularDamping() const { return angularDamping; }
    void SetDamping(float linear, float angular);
    // The body falls by the world's gravity times gravityScale while useGravity is set.
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    const Freeze3D& Freeze() const { return freeze; }
    void SetFreeze(const Freeze3D& value);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& value);         // a frozen axis stays at 0
    glm::vec3 AngularVelocity() const;                 // radians/s about the world axes
    void SetAngularVelocity(const glm::vec3& value);
    glm::vec3 Position() const;                        // the body's; its node's until the world has it
    glm::quat Rotation() const;

    // World axes. Ignored unless the body is dynamic.
    void AddForce(const glm::vec3& force, ForceMode3D mode = ForceMode3D::FORCE);
    void AddTorque(const glm::vec3& torque, ForceMode3D mode = ForceMode3D::FORCE);
    // The body's own axes, as it is turned when called.
    void AddRelativeForce(const glm::vec3& force, ForceMode3D mode = ForceMode3D::FORCE);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode3D mode = ForceMode3D::FORCE);

    // A kinematic body travels there during the next step, with the velocity that takes; any other body
    // is placed there at once, like moving its node.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // A dynamic body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3DWorld;

    void ApplyFactors();
    void ApplyGravity();
    void ApplyDamping();
    void OnTransformChanged(Node& node) override;
    void OnLayerChanged(Node& node) override;
    void OnContactHooksChanged(Node& node) override;

    // --- from data
    BodyType3D bodyType = BodyType3D::DYNAMIC;
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool useGravity = true;
    float gravityScale = 1;
    Freeze3D freeze;
    glm::vec3 velocity{0};         // as the body starts
    glm::vec3 angularVelocity{0};

    // --- kept by the world
    Physics3DWorld* physics = nullptr;  // while registered
    btRigidBody* body = nullptr;        // while in the world
    std::vector<Collider3D*> shapeColliders;  // the colliders its shape is made of
    std::vector<Collider3D*> followers;       // its colliders that are objects of their own
    btCompoundShape* compound = nullptr;      // the shape when it is more than one collider
    glm::vec3 pendingForce{0}, pendingTorque{0};  // world axes, for the next step
    glm::vec3 moveTarget{0};
    glm::quat rotationTarget{1, 0, 0, 0};
    bool moving = false;     // a MovePosition or MoveRotation waits for the next step
    bool forced = false;     // pendingForce or pendingTorque has something
    bool shapeDirty = true;  // its colliders came, went or changed: the shape is rebuilt before the next step
    // The linear velocity as step velocityStep began (Bullet zeroes a sleeping body's, so a body whose
    // stamp is older stands still).
    glm::vec3 stepStartVelocity{0};
    uint32_t velocityStep = 0;
    // The node's world pose as the world last placed the body there or wrote it back.
    glm::vec3 knownPosition{0};
    glm::quat knownRotation{1, 0, 0, 0};
    int knownLayer = 0;
    int listSlot = -1;      // in the world's list of bodies, or -1
    // Places in the world's queues (-1: not in it): told by its node, to rebuild, with a force, move or
    // velocity for the next step, moved in this step.
    int toldSlot = -1;
    int rebuildSlot = -1;
    int actionSlot = -1;
    int steppedSlot = -1;
};

}  // namespace engine
