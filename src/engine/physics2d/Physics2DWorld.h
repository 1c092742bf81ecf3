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
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/physics2d/CollisionMatrix2D.h"
#include "engine/physics2d/ContactTracker2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class DistanceJoint2D;
class Rigidbody2D;
struct ShapeSet2D;

class Physics2DWorld : public WorldSystem {
public:
    explicit Physics2DWorld(glm::vec2 gravity = {0.0f, -9.81f});  // units/s²
    ~Physics2DWorld() override;

    static Physics2DWorld& Of(World& world);

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 value);
    // Changes take effect at the next step, for pairs already touching too.
    const CollisionMatrix2D& Matrix() const { return *matrix; }
    void SetCollisionMatrix(const CollisionMatrix2D& value);
    void SetCollides(int layerA, int layerB, bool value);

    int velocityIterations = 8;
    int positionIterations = 3;

    // One fixed step: bodies and colliders follow their nodes and fields, Box2D steps, moving bodies
    // write their pose to their nodes, then the step's contacts are delivered.
    void OnPhysicsStep(World& world, float dt) override;
    // Puts the bodies and static colliders where their nodes are now and adds colliders enabled since
    // the last step; the queries of Physics2D call it themselves.
    void SyncTransforms();

    b2World& Box2DWorld() { return *box2d; }
    size_t ContactPairCount() const { return contacts.PairCount(); }

    // --- called by the components as they are enabled and disabled
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(DistanceJoint2D& joint);
    void RemoveJoint(DistanceJoint2D& joint);

private:
    class Filter;
    class Goodbyes;

    void Sync(bool shapes);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider, bool shapes);
    void SyncJoint(DistanceJoint2D& joint);
    void BuildFixtures(Collider2D& collider, b2Body& target, const std::vector<float>& key, const glm::mat3& toBody,
                       float radiusScale);
    void ReleaseFixtures(Collider2D& collider);
    void ReleaseJoint(DistanceJoint2D& joint);
    void ApplyMass(Rigidbody2D& body);
    void BeginMoves(float dt);
    void EndMoves();
    void WriteBack();
    void GatherContacts();
    void GatherNonDynamicTriggers();
    bool LayersMeet(const b2Fixture& a, const b2Fixture& b) const;

    std::unique_ptr<CollisionMatrix2D> matrix;
    std::unique_ptr<Filter> filter;
    std::unique_ptr<Goodbyes> goodbyes;
    std::unique_ptr<b2World> box2d;
    b2Body* ground = nullptr;  // the far end of a joint without a connected body
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<DistanceJoint2D*> joints;
    std::vector<Collider2D*> nonDynamicTriggers;  // of the last sync
    ContactTracker2D contacts;
    std::unique_ptr<ShapeSet2D> scratchShapes;
    std::vector<float> scratchKey;
    unsigned attachEpoch = 1;  // bumped when bodies come and go: colliders look for theirs again
    bool refilterAll = false;
};

}  // namespace engine
