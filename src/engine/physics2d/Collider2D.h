#pragma once
// Base of the 2D colliders. A collider belongs to the nearest body on its node or an ancestor; without
// one it is static where its node is. The node's scale and its pose relative to the body shape it.
//
// Fields are read at every physics step (a change rebuilds the shape there); the node's layer too, and
// the collision matrix decides what it meets. The node's transform is not polled: the node tells the
// world when it changes. A trigger reports overlaps and stops nothing. Disabling
// or destroying a collider reports the end of its contacts at once, while both sides still exist.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;
struct ShapeSet2D;

class Collider2D : public Component, private NodeObserver {
public:
    bool isTrigger = false;
    glm::vec2 offset{0};     // in the node's space, before its scale
    float friction = 0.4f;
    float bounciness = 0;    // 0: no bounce, 1: keeps all speed
    float density = 1;       // kg per square unit; weighs in only for a body whose mass is 0

    // The body the collider moves with, or nullptr while static or out of the world.
    Rigidbody2D* AttachedBody() const { return attached; }
    // Whether the collider is in the world now with a valid shape.
    bool IsInWorld() const { return !fixtures.empty(); }
    // Whether the world point lies inside the shape (an edge has no inside).
    bool OverlapPoint(glm::vec2 point) const;

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

protected:
    // Adds the shapes in the body's space: toBody maps a point of the node's space (offset not yet
    // added) to the body's, radiusScale is the largest scale of the node. False with the reason when
    // the geometry makes no shape.
    virtual bool MakeShapes(const glm::mat3& toBody, float radiusScale, ShapeSet2D& out, std::string& why) const = 0;
    // Whether the fields the shapes are made from (size, radius, points) differ from those last built;
    // KeepShape takes the present ones as built.
    virtual bool ShapeChanged() const = 0;
    virtual void KeepShape() = 0;

private:
    friend class Physics2DWorld;
    friend class ContactTracker2D;

    void OnTransformChanged(Node& node) override;
    bool BaseFieldsChanged() const;

    // --- kept by Physics2DWorld
    Physics2DWorld* physics = nullptr;  // while registered
    Rigidbody2D* attached = nullptr;
    b2Body* ownBody = nullptr;          // the static body of a collider without a body
    std::vector<b2Fixture*> fixtures;
    int listIndex = -1;                 // in the world's list of colliders, or -1
    int queueIndex = -1;                // in the world's queue of colliders to look at, or -1
    int layer = 0;                      // the node's layer as the world last saw it
    bool resolved = false;              // attached and outOfWorld are worked out
    bool outOfWorld = false;            // its nearest body is disabled
    bool built = false;                 // the fixtures (or the refusal logged) follow the fields below
    bool shapeStale = false;            // the node moved in a way that may change the shape in its body
    glm::mat2 knownLinear{0};           // the node's world rotation and scale in the plane, last looked at
    glm::vec3 knownNodePosition{0};     // of a static collider's node
    glm::quat knownNodeRotation{1, 0, 0, 0};
    struct Built {
        bool isTrigger = false;
        glm::vec2 offset{0};
        float friction = 0, bounciness = 0, density = 0;
        glm::mat3 toBody{1};
    } builtWith;

    // --- kept by ContactTracker2D: the collider's contact pairs, linked through the pairs
    static constexpr uint32_t NO_PAIR = UINT32_MAX;
    uint32_t firstPair = NO_PAIR;
    uint32_t pairCount = 0;
};

}  // namespace engine
