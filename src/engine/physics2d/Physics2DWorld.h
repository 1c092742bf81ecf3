#pragma once
// The 2D physics of one world, on Box2D: owns the Box2D world, keeps it in line with the nodes and the
// components' fields, steps it at the world's fixed step and delivers the contacts after each step.
//
// Found (and added on first use) with Physics2DWorld::Of(world); the collision matrix then comes from
// the world's AssetStore (data/Layers.json) when it has one.
//
// Beyond what Box2D does by itself: contacts are delivered after the step, never inside it; a trigger
// on a kinematic body reports overlaps with other kinematic and static colliders (Box2D pairs only
// dynamic bodies); the node's layer picks the collider's row of the collision matrix at each step.
//
// What it costs beside Box2D (docs/ARCHITECTURE.md, "2D physics"): the nodes of bodies and colliders
// tell the world when their transform changes, so only those are looked at again; fields are compared
// with the values last given to Box2D, never rebuilt into keys; the storage of every step is kept for
// the next, so a steady level allocates nothing.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SlotList.h"
#include "engine/core/SlotQueue.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionMatrix2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Rigidbody2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class DistanceJoint2D;
struct ShapeSet2D;

class Physics2DWorld : public WorldSystem {
public:
    explicit Physics2DWorld(glm::vec2 gravity = {0.0f, -9.81f});  // units/s²
    ~Physics2DWorld() override;

    static Physics2DWorld& Of(World& world);

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 value);
    // Changes take effect at the next step, for pairs already touching too.
    const CollisionMatrix& Matrix() const { return matrix; }
    void SetCollisionMatrix(const CollisionMatrix& value);
    void SetCollides(int layerA, int layerB, bool value);

    int velocityIterations = 8;
    int positionIterations = 3;

    // One fixed step: bodies and colliders follow their nodes and fields, Box2D steps, moving bodies
    // write their pose to their nodes, then the step's contacts are delivered.
    void OnPhysicsStep(World& world, float dt) override;
    // Puts the bodies and static colliders whose nodes moved since the last look where their nodes are
    // now, and adds the colliders enabled since; the queries of Physics2D call it themselves.
    void SyncTransforms();

    b2World& Box2DWorld() { return *box2d; }
    size_t ContactPairCount() const { return contacts.PairCount(); }

    // --- called by the components as they are enabled, disabled and destroyed, and by their nodes
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(DistanceJoint2D& joint);
    void RemoveJoint(DistanceJoint2D& joint);
    void BodyMoved(Rigidbody2D& body);
    void ColliderMoved(Collider2D& collider);
    // A body below node came or went: the colliders there look for their body again.
    void ReattachBelow(Node& node);

private:
    class Filter;
    class Goodbyes;
    class Listener;

    void Drain();
    void DrainBody(Rigidbody2D& body);
    void DrainCollider(Collider2D& collider);
    void CreateBody(Rigidbody2D& body);
    void Resolve(Collider2D& collider);
    void Detach(Collider2D& collider);
    void CheckShape(Collider2D& collider);
    void PollColliders();
    void PollJoints();
    void PollBodies(float dt);
    void SyncJoint(DistanceJoint2D& joint);
    void BuildFixtures(Collider2D& collider, b2Body& target, const glm::mat3& toBody, float radiusScale);
    void ReleaseFixtures(Collider2D& collider);
    void ReleaseJoint(DistanceJoint2D& joint);
    void ApplyMass(Rigidbody2D& body);
    void BeginMove(Rigidbody2D& body, float dt);
    void EndMoves();
    void WriteBack();
    void PlaceNode(Rigidbody2D& body, const glm::vec2* position, float turn);
    void GatherNonDynamicTriggers();
    bool LayersMeet(const b2Fixture& a, const b2Fixture& b) const;

    CollisionMatrix matrix;
    std::unique_ptr<Filter> filter;
    std::unique_ptr<Goodbyes> goodbyes;
    std::unique_ptr<Listener> listener;
    std::unique_ptr<b2World> box2d;
    b2Body* ground = nullptr;  // the far end of a joint without a connected body
    SlotList<Rigidbody2D, &Rigidbody2D::listIndex> bodies;
    SlotList<Collider2D, &Collider2D::listIndex> colliders;
    std::vector<DistanceJoint2D*> joints;
    // Told of since the last look: moved, new, or to look for their body again.
    SlotQueue<Rigidbody2D, &Rigidbody2D::queueIndex> bodyQueue;
    SlotQueue<Collider2D, &Collider2D::queueIndex> colliderQueue;
    std::vector<Rigidbody2D*> movers;      // with a MovePosition under way in this step
    std::vector<Collider2D*> triggers;     // triggers in the world, of the last step
    const Node* writing = nullptr;         // the node a body writes its pose to now: no news to us
    ContactTracker2D contacts;
    std::unique_ptr<ShapeSet2D> scratchShapes;
    std::vector<Collider2D*> scratchColliders;
    std::vector<const b2Fixture*> scratchFixtures;
    bool refilterAll = false;
};

}  // namespace engine
