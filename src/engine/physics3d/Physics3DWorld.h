#pragma once
// The 3D physics of one world, on Bullet: owns the Bullet world, keeps it in line with the nodes and the
// components, steps it at the world's fixed step and delivers the contacts after each step.
//
// Found (and added on first use) with Physics3DWorld::Of(world); the collision matrix then comes from
// the world's AssetStore (the "collisions3D" key of data/Layers.json) when it has one.
//
// What the layer adds to Bullet, at a cost that follows what changed (docs/ARCHITECTURE.md, "3D physics"):
// - a body or collider is synced from its node only when the node told it that it moved or changed its
//   layer (Node's observers), and written back only when Bullet moved it;
// - contacts are gathered after the step, from the manifolds of objects a listening hook may hear only,
//   compared with the step before (enter, stay, exit) and delivered then, never inside the step;
// - triggers are objects of their own that follow their body, and hear of kinematic and static
//   colliders too (Bullet pairs nothing without a dynamic body unless told to);
// - the node's layer picks the object's row of the collision matrix.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SlotList.h"
#include "engine/core/SlotQueue.h"
#include "engine/core/World.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/ContactTracker3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/CollisionMatrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class Physics3DWorld : public WorldSystem {
public:
    explicit Physics3DWorld(glm::vec3 gravity = {0.0f, -9.81f, 0.0f});  // units/s²
    ~Physics3DWorld() override;

    static Physics3DWorld& Of(World& world);

    glm::vec3 Gravity() const { return gravity; }
    void SetGravity(const glm::vec3& value);
    // Changes take effect at the next step, for pairs already touching too.
    const CollisionMatrix& Matrix() const { return matrix; }
    void SetCollisionMatrix(const CollisionMatrix& value);
    void SetCollides(int layerA, int layerB, bool value);

    // One fixed step: bodies and colliders follow their nodes where those changed, Bullet steps, moving
    // bodies write their pose to their nodes, then the step's contacts are delivered.
    void OnPhysicsStep(World& world, float dt) override;
    // Brings the world in line with what changed since the last sync (nodes moved, colliders enabled or
    // changed, bodies switched); the queries call it themselves.
    void SyncTransforms();

    btDiscreteDynamicsWorld& BulletWorld() { return *bullet; }
    size_t ContactPairCount() const { return contacts.PairCount(); }
    // The collider whose shape the Bullet object holds at the given child index (compound shapes).
    static Collider3D* ColliderOf(const btCollisionObject& object, int childIndex);

    // --- called by the components, and by their nodes through them
    void AddBody(Rigidbody3D& body);
    void RemoveBody(Rigidbody3D& body);
    void BodyChanged(Rigidbody3D& body);  // type or mass: rebuilt before the next step
    void CollidersBelowChanged(Rigidbody3D& body);  // they may belong to it now, or have another role on it
    void ApplyGravity(Rigidbody3D& body) const;
    // A force, a kinematic move or a velocity set by code, for the next step.
    void QueueAction(Rigidbody3D& body);
    void AddCollider(Collider3D& collider);
    void RemoveCollider(Collider3D& collider);
    void ColliderChanged(Collider3D& collider);
    void NodeMoved(Rigidbody3D& body);
    void NodeMoved(Collider3D& collider);
    void NodeLayerChanged(Rigidbody3D& body);
    void NodeLayerChanged(Collider3D& collider);
    // Marks the Bullet objects whose contacts a hook on the node of the body or collider (or of its
    // body) may hear; the manifolds of unmarked objects are never read.
    void MarkListeners(Rigidbody3D& body);
    void MarkListeners(Collider3D& collider);

private:
    class Filter;
    class Simulation;

    void BuildCollider(Collider3D& collider);
    void ReleaseCollider(Collider3D& collider);
    void BuildBody(Rigidbody3D& body);
    void TakeOutOfWorld(Rigidbody3D& body);
    void CheckBodyNode(Rigidbody3D& body);
    void CheckColliderNode(Collider3D& collider);
    void PlaceFollowers(Rigidbody3D& body, const btTransform& bodyPose, bool teleport);
    void Refilter(btRigidBody& object, int layer, bool wakeTouching);
    void BeginStep();
    void WriteBack();
    void GatherContacts();
    glm::vec3 StepStartVelocity(const btCollisionObject& object) const;

    glm::vec3 gravity;
    CollisionMatrix matrix;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet;
    std::unique_ptr<Filter> filter;
    std::unique_ptr<btEmptyShape> emptyShape;  // a body's shape until it has colliders
    SlotList<Rigidbody3D, &Rigidbody3D::listSlot> bodies;
    SlotList<Collider3D, &Collider3D::listSlot> colliders;
    // Told by their nodes since the last sync: moved, or on another layer.
    SlotQueue<Rigidbody3D, &Rigidbody3D::toldSlot> toldBodies;
    SlotQueue<Collider3D, &Collider3D::toldSlot> toldColliders;
    // Waiting to be built.
    SlotQueue<Rigidbody3D, &Rigidbody3D::rebuildSlot> dirtyBodies;
    SlotQueue<Collider3D, &Collider3D::rebuildSlot> dirtyColliders;
    SlotQueue<Rigidbody3D, &Rigidbody3D::actionSlot> actions;   // for the next step
    SlotQueue<Rigidbody3D, &Rigidbody3D::steppedSlot> stepped;  // moved in this step: written back
    const Node* writing = nullptr;  // the node a body writes its pose to now: no news to us
    ContactTracker3D contacts;
    uint32_t joined = 0;  // colliders that joined so far
    uint32_t steps = 0;   // steps begun
    bool refilterAll = false;
};

}  // namespace engine
