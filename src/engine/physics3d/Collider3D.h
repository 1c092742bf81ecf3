#pragma once
// Base of the 3D colliders. A collider belongs to the nearest body on its node or an ancestor; without
// one it is static where its node is. Sizes are in the node's space and scale with the node.
//
// A collider of a body is part of the body's shape and meets others by the body node's layer; a
// trigger, and a mesh on a kinematic or static body, is an object of its own that follows the body and
// meets others by its own node's layer. A trigger reports overlaps and stops nothing; it hears of
// kinematic and static colliders too. Disabling or destroying a collider reports the end of its
// contacts at once, while both sides still exist.
//
// Setters reach the world before the next step or query.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Physics3DWorld;
class Rigidbody3D;

class Collider3D : public Component, private NodeObserver {
public:
    Collider3D();
    ~Collider3D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    const glm::vec3& Center() const { return center; }  // in the node's space
    void SetCenter(const glm::vec3& value);
    float Friction() const { return friction; }
    float Bounciness() const { return bounciness; }  // 0: no bounce, 1: keeps all speed
    // A body's shape takes the friction and bounciness of its first collider.
    void SetMaterial(float friction, float bounciness);

    // The body the collider moves with, or nullptr while static or out of the world.
    Rigidbody3D* AttachedBody() const { return attached; }
    // Whether the collider is in the world now with a valid shape.
    bool IsInWorld() const { return shape != nullptr; }

    // Appends the surface as world-space triangles (3 floats a vertex, 3 indices a triangle), as the
    // node stands now; curved shapes are approximated. The navigation mesh is built from these.
    void AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& indices) const;

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the node's space at the given scale (the center is placed by the world). nullptr with
    // the reason when the geometry makes none.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& why) = 0;
    // The surface in the node's space, before the center and the node's transform.
    virtual void AppendLocalTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;
    // Whether it can only be part of a body that does not move by itself (a triangle mesh).
    virtual bool IsConcave() const { return false; }
    // Subclasses call it when a field of their shape changes.
    void ShapeChanged();

private:
    friend class Physics3DWorld;
    friend class ContactTracker3D;

    enum class Role { NONE, BODY_SHAPE, OWN_OBJECT };

    void OnTransformChanged(Node& node) override;
    void OnLayerChanged(Node& node) override;
    void OnContactHooksChanged(Node& node) override;

    bool isTrigger = false;
    glm::vec3 center{0};
    float friction = 0.5f;
    float bounciness = 0;

    Physics3DWorld* physics = nullptr;  // while registered
    Rigidbody3D* attached = nullptr;
    std::unique_ptr<btCollisionShape> shape;  // as built, at builtScale
    std::unique_ptr<btRigidBody> own;         // the object of a static collider or a follower
    Role role = Role::NONE;
    glm::vec3 builtScale{1};
    glm::mat4 bodyPose{1};  // the shape's pose in its body's space (no scale)
    int knownLayer = 0;
    int listSlot = -1;      // in the world's list of colliders, or -1
    int toldSlot = -1;      // in the world's queue of colliders their nodes told of, or -1
    int rebuildSlot = -1;   // in the world's queue of colliders to rebuild, or -1
    bool dirty = true;      // resolved and built again before the next step
    bool warned = false;    // its fault was logged; not again until it changes
    uint32_t sequence = 0;  // when it joined the world, in order: names its contact pairs
};

}  // namespace engine
