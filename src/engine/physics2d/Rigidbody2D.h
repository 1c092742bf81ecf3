#pragma once
// A 2D rigid body. Colliders on its node and on descendants without a body of their own move with it.
//
// The node's transform is where code puts a body: moving the node of any body (static, kinematic or
// dynamic) places the body there at the next physics step (or query); the node tells the world. A dynamic or moving kinematic body writes
// its pose back to its node after every step (x, y and the rotation about z; z is left alone).
//
// Fields are read at every physics step, so data and code may set them directly; `velocity` and
// `angularVelocity` also read back the body's motion after each step.
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DWorld;

enum class BodyType2D { DYNAMIC, KINEMATIC, STATIC };
const std::vector<std::pair<std::string, int>>& EnumNames(BodyType2D);

class Rigidbody2D : public Component, private NodeObserver {
public:
    BodyType2D bodyType = BodyType2D::DYNAMIC;
    float mass = 1;               // kg; 0 or less: from the colliders' densities
    float gravityScale = 1;
    float linearDamping = 0;      // 1/s
    float angularDamping = 0.05f;  // 1/s
    bool fixedRotation = false;
    glm::vec2 velocity{0};        // units/s
    float angularVelocity = 0;    // degrees/s, counter-clockwise
    bool simulated = true;        // false: the body and its colliders leave the world until set again

    bool IsDynamic() const { return bodyType == BodyType2D::DYNAMIC; }
    bool IsKinematic() const { return bodyType == BodyType2D::KINEMATIC; }
    void SetBodyType(BodyType2D value) { bodyType = value; }

    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value);
    glm::vec2 Position() const;  // of the body in the world: its node's x and y until the world has it
    float Rotation() const;      // degrees about z

    // Forces act during the next physics step only (N at the centre of mass); impulses change the
    // velocity at once (N*s). Ignored unless the body is dynamic and simulated. A force on a body made
    // dynamic since the last step (bodyType set to DYNAMIC) waits for that step, where the body turns
    // dynamic, and acts in it.
    void AddForce(glm::vec2 force);
    void AddImpulse(glm::vec2 impulse);
    void AddTorque(float torque);  // N*m
    // Carries the body to position during the next physics step, meeting what lies between (a node
    // move teleports instead). The body's own velocity is as before once it arrives.
    void MovePosition(glm::vec2 position);
    // The mass the world gives the body now (kg); 0 until the first physics step after it was enabled.
    float CurrentMass() const;

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody2D() override;

private:
    friend class Physics2DWorld;
    friend class ContactTracker2D;

    void OnTransformChanged(Node& node) override;
    glm::vec2 StepStartVelocity() const { return stepStartVelocity; }

    Physics2DWorld* physics = nullptr;  // while registered
    b2Body* body = nullptr;             // while in the world
    std::vector<Collider2D*> carried;   // the colliders attached to it
    int listIndex = -1;                 // in the world's list of bodies, or -1
    int queueIndex = -1;                // in the world's queue of bodies to look at, or -1
    // What the world last took from or gave to the node and the fields, to see what code changed.
    glm::vec3 knownNodePosition{0};
    glm::quat knownNodeRotation{1, 0, 0, 0};
    float knownAngle = 0;  // the body's angle that matches knownNodeRotation, radians
    glm::vec2 knownVelocity{0};
    float knownAngularVelocity = 0;
    std::optional<glm::vec2> pendingMove;
    glm::vec2 pendingForce{0};  // asked for while the world's body was not dynamic yet
    glm::vec2 velocityBeforeMove{0};
    bool moving = false;      // a MovePosition is under way in this step
    glm::vec2 stepStartVelocity{0};  // before the solver ran: what contacts report as their speed
    float appliedMass = -1;   // the mass field as last given to Box2D
    bool massDirty = true;
};

}  // namespace engine
