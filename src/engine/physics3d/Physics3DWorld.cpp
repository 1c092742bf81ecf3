#include "engine/physics3d/Physics3DWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/ContactDelivery.h"
#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/physics3d/BulletMath3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/CollisionMatrix3D.h"
#include "engine/physics3d/Rigidbody3D.h"

namespace engine {

namespace {

// A collider's world pose: its node's, moved to its center.
glm::mat4 ColliderPose(const Collider3D& c) {
    const Node* node = c.GetNode();
    return Pose(node->TransformPoint(c.Center()), node->Rotation());
}

glm::mat4 NodePose(const Node& node) { return Pose(node.Position(), node.Rotation()); }

constexpr ContactHookMask HOOKS_3D = ContactHook::COLLISION_3D | ContactHook::TRIGGER_3D;

// The 3D hooks that may hear a side of the collider's contacts: on its node, or on its body's.
ContactHookMask HooksOf(const Collider3D& c) {
    const Rigidbody3D* body = c.AttachedBody();
    return SideHooks(*c.GetNode(), body ? body->GetNode() : nullptr) & HOOKS_3D;
}

bool NearlyEqual(const glm::mat4& a, const glm::mat4& b) {
    for (int i = 0; i < 4; ++i)
        if (glm::any(glm::greaterThan(glm::abs(a[i] - b[i]), glm::vec4(1e-5f)))) return false;
    return true;
}

bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f) * (glm::vec3(1) + glm::abs(a))));
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

const char* TypeName(const Component& c) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    return type ? type->name.c_str() : "collider";
}

}  // namespace

// Which pairs Bullet looks at: never two parts of one body, never two things that cannot move unless one
// is a trigger (and then not two static ones), and only layers the matrix lets meet.
class Physics3DWorld::Filter : public btOverlapFilterCallback {
public:
    explicit Filter(const CollisionMatrix& matrix) : matrix(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->getUserPointer() && a->getUserPointer() == b->getUserPointer()) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            if (a->hasContactResponse() && b->hasContactResponse()) return false;
            if (a->isStaticObject() && b->isStaticObject()) return false;
        }
        return matrix.Collides(a->getUserIndex(), b->getUserIndex());
    }

private:
    const CollisionMatrix& matrix;
};

// Bullet's world, which names the bodies it moved in its step. At the end of a step Bullet hands each
// body it simulated (the awake dynamic ones) to its motion state, working out the pose once more to do
// so; here the same walk over its moving bodies only queues them, and the world writes their poses back
// to their nodes after the step.
class Physics3DWorld::Simulation : public btDiscreteDynamicsWorld {
public:
    Simulation(Physics3DWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner(owner) {}

    void synchronizeMotionStates() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            auto* rb = static_cast<Rigidbody3D*>(body->getUserPointer());
            if (rb && rb->body == body) owner.stepped.Push(*rb);
        }
    }

private:
    Physics3DWorld& owner;
};

Physics3DWorld::Physics3DWorld(glm::vec3 gravity)
    : gravity(gravity),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet(std::make_unique<Simulation>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                          configuration.get())),
      filter(std::make_unique<Filter>(matrix)),
      emptyShape(std::make_unique<btEmptyShape>()) {
    bullet->setGravity(ToBullet(gravity));
    bullet->getPairCache()->setOverlapFilterCallback(filter.get());
    // Objects that did not move keep their bounds; whatever the layer moves by hand updates its own.
    bullet->setForceUpdateAllAabbs(false);
}

Physics3DWorld::~Physics3DWorld() {
    // The world normally disables every component first; whatever is left forgets this world.
    for (Collider3D* c : colliders) {
        c->GetNode()->RemoveObserver(*c);
        if (c->own) bullet->removeRigidBody(c->own.get());
        c->own.reset();
        c->shape.reset();
        c->physics = nullptr;
        c->attached = nullptr;
        c->role = Collider3D::Role::NONE;
    }
    for (Rigidbody3D* b : bodies) {
        b->GetNode()->RemoveObserver(*b);
        TakeOutOfWorld(*b);
        b->shapeColliders.clear();
        b->followers.clear();
        b->physics = nullptr;
    }
}

Physics3DWorld& Physics3DWorld::Of(World& world) {
    if (auto* existing = world.GetSystem<Physics3DWorld>()) return *existing;
    auto made = std::make_unique<Physics3DWorld>();
    if (auto* store = world.GetSystem<AssetStore>()) {
        std::string error;
        if (CollisionMatrix3D* m = store->Load<CollisionMatrix3D>(CollisionMatrix3D::PATH, &error))
            made->SetCollisionMatrix(*m);
        else
            LogError("3D physics: " + error + "; every layer collides with every other");
    }
    return *world.AddSystem(std::move(made));
}

void Physics3DWorld::SetGravity(const glm::vec3& value) {
    gravity = value;
    bullet->setGravity(ToBullet(value));
    for (Rigidbody3D* b : bodies) ApplyGravity(*b);
}

void Physics3DWorld::ApplyGravity(Rigidbody3D& rb) const {
    if (!rb.body) return;
    rb.body->setGravity(ToBullet(rb.useGravity ? gravity * rb.gravityScale : glm::vec3(0)));
    if (rb.IsDynamic()) rb.body->activate(true);  // a body asleep in the air must feel its gravity come back
}

void Physics3DWorld::SetCollisionMatrix(const CollisionMatrix& value) {
    matrix = value;
    refilterAll = true;
}

void Physics3DWorld::SetCollides(int layerA, int layerB, bool value) {
    matrix.SetCollides(layerA, layerB, value);
    refilterAll = true;
}

Collider3D* Physics3DWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider3D*>(shape->getUserPointer());
}

// ---------------------------------------------------------------- registration

void Physics3DWorld::AddBody(Rigidbody3D& rb) {
    if (rb.physics) return;
    rb.physics = this;
    bodies.Add(rb);
    rb.GetNode()->AddObserver(rb);
    BodyChanged(rb);
    CollidersBelowChanged(rb);
}

void Physics3DWorld::CollidersBelowChanged(Rigidbody3D& rb) {
    std::vector<Collider3D*> below;
    rb.GetNode()->GetComponentsInChildren(below, true);
    for (Collider3D* c : below) ColliderChanged(*c);
}

void Physics3DWorld::RemoveBody(Rigidbody3D& rb) {
    if (rb.physics != this) return;
    // Its colliders leave with it (they are out of the world while their nearest body is disabled); both
    // sides of their contacts still exist here, so the exits read well.
    std::vector<Ref<Collider3D>> carried;
    for (Collider3D* c : rb.shapeColliders) carried.emplace_back(c);
    for (Collider3D* c : rb.followers) carried.emplace_back(c);
    for (const Ref<Collider3D>& ref : carried)
        if (Collider3D* c = ref.Get(); c && c->attached == &rb) {
            ReleaseCollider(*c);
            ColliderChanged(*c);
        }
    TakeOutOfWorld(rb);
    rb.GetNode()->RemoveObserver(rb);
    toldBodies.Remove(rb);
    dirtyBodies.Remove(rb);
    actions.Remove(rb);
    stepped.Remove(rb);
    bodies.Remove(rb);
    rb.physics = nullptr;
}

void Physics3DWorld::TakeOutOfWorld(Rigidbody3D& rb) {
    if (rb.body) {
        bullet->removeRigidBody(rb.body);
        delete rb.body;
        rb.body = nullptr;
    }
    delete rb.compound;
    rb.compound = nullptr;
}

void Physics3DWorld::BodyChanged(Rigidbody3D& rb) {
    if (rb.physics != this) return;
    rb.shapeDirty = true;
    dirtyBodies.Push(rb);
}

void Physics3DWorld::QueueAction(Rigidbody3D& rb) {
    if (rb.physics == this) actions.Push(rb);
}

void Physics3DWorld::NodeMoved(Rigidbody3D& rb) {
    // The body put its node there itself: not news (its descendants' still is).
    if (rb.GetNode() != writing) toldBodies.Push(rb);
}

void Physics3DWorld::NodeMoved(Collider3D& c) {
    // A collider on the node of the body writing its pose moves with that body.
    if (c.GetNode() != writing) toldColliders.Push(c);
}

void Physics3DWorld::NodeLayerChanged(Rigidbody3D& rb) { toldBodies.Push(rb); }

void Physics3DWorld::NodeLayerChanged(Collider3D& c) { toldColliders.Push(c); }

void Physics3DWorld::MarkListeners(Rigidbody3D& rb) {
    if (rb.body) {
        ContactHookMask hooks = rb.GetNode()->ContactHooks() & HOOKS_3D;
        for (const Collider3D* c : rb.shapeColliders) hooks |= HooksOf(*c);
        rb.body->setUserIndex2(hooks);
    }
    // Its followers' sides hear on its node too.
    for (Collider3D* f : rb.followers) MarkListeners(*f);
}

void Physics3DWorld::MarkListeners(Collider3D& c) {
    if (c.own) c.own->setUserIndex2(HooksOf(c));
    else if (c.role == Collider3D::Role::BODY_SHAPE && c.attached->body)
        c.attached->body->setUserIndex2(c.attached->body->getUserIndex2() | HooksOf(c));
}

void Physics3DWorld::AddCollider(Collider3D& c) {
    if (c.physics) return;
    c.physics = this;
    c.sequence = ++joined;
    colliders.Add(c);
    c.GetNode()->AddObserver(c);
    ColliderChanged(c);
}

void Physics3DWorld::RemoveCollider(Collider3D& c) {
    if (c.physics != this) return;
    ReleaseCollider(c);
    c.GetNode()->RemoveObserver(c);
    toldColliders.Remove(c);
    dirtyColliders.Remove(c);
    colliders.Remove(c);
    c.physics = nullptr;
}

void Physics3DWorld::ColliderChanged(Collider3D& c) {
    if (c.physics != this) return;
    c.dirty = true;
    c.warned = false;
    dirtyColliders.Push(c);
}

// ---------------------------------------------------------------- building

void Physics3DWorld::ReleaseCollider(Collider3D& c) {
    // Both sides still exist here, so the other side hears of the end with a collider it can read.
    contacts.Forget(c);
    if (c.role == Collider3D::Role::BODY_SHAPE) {
        Rigidbody3D& rb = *c.attached;
        EraseOne(rb.shapeColliders, &c);
        // Bullet must not keep a shape that goes: the body waits outside the world for its rebuild.
        if (rb.body) {
            if (rb.body->isInWorld()) bullet->removeRigidBody(rb.body);
            rb.body->setCollisionShape(emptyShape.get());
        }
        if (rb.compound) {
            delete rb.compound;
            rb.compound = nullptr;
        }
        BodyChanged(rb);
    } else if (c.role == Collider3D::Role::OWN_OBJECT) {
        bullet->removeRigidBody(c.own.get());
        c.own.reset();
        if (c.attached) EraseOne(c.attached->followers, &c);
    }
    c.role = Collider3D::Role::NONE;
    c.attached = nullptr;
    c.shape.reset();
}

void Physics3DWorld::BuildCollider(Collider3D& c) {
    c.dirty = false;
    ReleaseCollider(c);
    Node* node = c.GetNode();
    Rigidbody3D* nearest = node->GetComponentInParent<Rigidbody3D>();
    if (nearest && nearest->physics != this) return;  // its body is disabled: out of the world with it
    auto refuse = [&](const std::string& why) {
        if (!c.warned) LogWarning("3D physics: " + std::string(TypeName(c)) + " on \"" + node->Name() + "\" " + why);
        c.warned = true;
        c.shape.reset();
    };
    if (nearest && nearest->IsDynamic() && c.IsConcave() && !c.isTrigger) {
        refuse("cannot move with a dynamic body: a triangle mesh only stands still or moves kinematically");
        return;
    }
    std::string why;
    const glm::vec3 scale = node->LossyScale();
    c.shape = c.MakeShape(scale, why);
    if (!c.shape) {
        refuse("has no shape: " + why);
        return;
    }
    c.shape->setUserPointer(&c);
    c.builtScale = scale;
    c.knownLayer = node->Layer();
    c.attached = nearest;
    const glm::mat4 pose = ColliderPose(c);
    if (nearest) c.bodyPose = glm::inverse(NodePose(*nearest->GetNode())) * pose;

    if (nearest && !c.isTrigger && !c.IsConcave()) {
        c.role = Collider3D::Role::BODY_SHAPE;
        nearest->shapeColliders.push_back(&c);
        BodyChanged(*nearest);
        return;
    }
    // An object of its own: static where its node is, or following its body as a kinematic object, so
    // that Bullet gives it the velocity of the body's moves.
    c.role = Collider3D::Role::OWN_OBJECT;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
    info.m_friction = c.friction;
    info.m_restitution = c.bounciness;
    c.own = std::make_unique<btRigidBody>(info);
    int flags = nearest ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.own->setCollisionFlags(flags);
    if (nearest) c.own->setActivationState(DISABLE_DEACTIVATION);
    c.own->setUserPointer(nearest);
    c.own->setUserIndex(node->Layer());
    c.own->setWorldTransform(ToBullet(pose));
    c.own->setInterpolationWorldTransform(c.own->getWorldTransform());
    if (nearest) nearest->followers.push_back(&c);
    MarkListeners(c);
    bullet->addRigidBody(c.own.get());
}

void Physics3DWorld::BuildBody(Rigidbody3D& rb) {
    rb.shapeDirty = false;
    Node* node = rb.GetNode();
    if (!rb.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, emptyShape.get());
        rb.body = new btRigidBody(info);
        rb.body->setUserPointer(&rb);
        rb.knownPosition = node->Position();  // reading the pose also asks the node for its next change
        rb.knownRotation = node->Rotation();
        const btTransform pose(ToBullet(rb.knownRotation), ToBullet(rb.knownPosition));
        rb.body->setWorldTransform(pose);
        rb.body->setInterpolationWorldTransform(pose);
        rb.body->setLinearVelocity(ToBullet(rb.velocity));
        rb.body->setAngularVelocity(ToBullet(rb.angularVelocity));
    } else if (rb.body->isInWorld()) {
        bullet->removeRigidBody(rb.body);
    }
    rb.knownLayer = node->Layer();
    rb.body->setUserIndex(rb.knownLayer);

    // One collider at the body's origin is the body's shape as it is; more make a compound.
    btCollisionShape* shape = emptyShape.get();
    delete rb.compound;
    rb.compound = nullptr;
    if (rb.shapeColliders.size() == 1 && NearlyEqual(rb.shapeColliders[0]->bodyPose, glm::mat4(1))) {
        shape = rb.shapeColliders[0]->shape.get();
    } else if (!rb.shapeColliders.empty()) {
        rb.compound = new btCompoundShape(true, static_cast<int>(rb.shapeColliders.size()));
        for (Collider3D* c : rb.shapeColliders) rb.compound->addChildShape(ToBullet(c->bodyPose), c->shape.get());
        shape = rb.compound;
    }
    rb.body->setCollisionShape(shape);
    if (!rb.shapeColliders.empty()) {
        rb.body->setFriction(rb.shapeColliders[0]->friction);
        rb.body->setRestitution(rb.shapeColliders[0]->bounciness);
    }

    int flags = rb.body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.body->setFlags(rb.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    switch (rb.bodyType) {
        case BodyType3D::DYNAMIC: {
            btVector3 inertia(0, 0, 0);
            if (shape == emptyShape.get()) {
                inertia.setValue(0.1f * rb.mass, 0.1f * rb.mass, 0.1f * rb.mass);  // a ball of radius 0.5
            } else {
                shape->calculateLocalInertia(rb.mass, inertia);
            }
            rb.body->setCollisionFlags(flags);
            rb.body->setMassProps(rb.mass, inertia);
            if (rb.body->getActivationState() == DISABLE_DEACTIVATION) rb.body->forceActivationState(ACTIVE_TAG);
            rb.body->activate(true);
            break;
        }
        case BodyType3D::KINEMATIC:
            // Bullet marks every massless body static as well; a kinematic one that says it is static
            // is kept out of its pairs with static triggers and out of Bullet's list of moving bodies.
            rb.body->setMassProps(0, btVector3(0, 0, 0));
            rb.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.body->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyType3D::STATIC:
            rb.body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            rb.body->setMassProps(0, btVector3(0, 0, 0));
            rb.body->forceActivationState(ACTIVE_TAG);
            break;
    }
    if (!rb.IsDynamic()) {
        rb.body->setLinearVelocity(btVector3(0, 0, 0));
        rb.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    rb.body->updateInertiaTensor();
    rb.ApplyFactors();
    rb.ApplyDamping();
    ApplyGravity(rb);
    MarkListeners(rb);
    bullet->addRigidBody(rb.body);
    PlaceFollowers(rb, rb.body->getWorldTransform(), true);
    QueueAction(rb);  // the next step starts from its velocity
}

// ---------------------------------------------------------------- keeping Bullet in line

void Physics3DWorld::SyncTransforms() {
    // What the nodes told first: a scale that changed marks its collider for the rebuild below. Building
    // may deliver exits, whose hooks may enable, disable or move more: the queues take that in stride.
    toldBodies.Drain([this](Rigidbody3D& b) { CheckBodyNode(b); });
    toldColliders.Drain([this](Collider3D& c) { CheckColliderNode(c); });
    dirtyColliders.Drain([this](Collider3D& c) {
        if (c.dirty) BuildCollider(c);
    });
    dirtyBodies.Drain([this](Rigidbody3D& b) {
        if (b.shapeDirty) BuildBody(b);
    });

    if (refilterAll) {
        // The matrix changed: every pair is asked again, and every body wakes to find out.
        refilterAll = false;
        for (Rigidbody3D* b : bodies)
            if (b->body) {
                if (b->IsDynamic()) b->body->activate(true);
                Refilter(*b->body, b->knownLayer, false);
            }
        for (Collider3D* c : colliders)
            if (c->own) Refilter(*c->own, c->knownLayer, false);
    }
}

void Physics3DWorld::Refilter(btRigidBody& object, int layer, bool wakeTouching) {
    object.setUserIndex(layer);
    // Bullet asks the filter only when a pair first overlaps: going out and back in asks again.
    if (!object.isInWorld()) return;
    // What it touched may part from it now, and a body asleep against it would hang there: it wakes.
    if (wakeTouching) {
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getBody0() != &object && m->getBody1() != &object) continue;
            for (const btCollisionObject* side : {m->getBody0(), m->getBody1()})
                if (!side->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(side)->activate(true);
        }
        if (!object.isStaticOrKinematicObject()) object.activate(true);
    }
    bullet->removeRigidBody(&object);
    bullet->addRigidBody(&object);
}

void Physics3DWorld::CheckBodyNode(Rigidbody3D& rb) {
    if (!rb.body) return;  // built from its node before the next step
    Node* node = rb.GetNode();
    if (node->Layer() != rb.knownLayer) {
        rb.knownLayer = node->Layer();
        Refilter(*rb.body, rb.knownLayer, true);
    }
    const glm::vec3 position = node->Position();  // reading the pose also asks the node for its next change
    const glm::quat rotation = node->Rotation();
    if (position == rb.knownPosition && rotation == rb.knownRotation) return;
    // Moved by code: a teleport, position and interpolation both, so no velocity.
    rb.knownPosition = position;
    rb.knownRotation = rotation;
    const btTransform pose(ToBullet(rotation), ToBullet(position));
    rb.body->setWorldTransform(pose);
    rb.body->setInterpolationWorldTransform(pose);
    rb.moving = false;
    if (rb.IsDynamic()) rb.body->activate(true);
    if (rb.body->isInWorld()) bullet->updateSingleAabb(rb.body);
    PlaceFollowers(rb, pose, true);
}

void Physics3DWorld::CheckColliderNode(Collider3D& c) {
    if (c.role == Collider3D::Role::NONE) return;  // read again when it is built
    const Node* node = c.GetNode();
    if (node->Layer() != c.knownLayer) {
        c.knownLayer = node->Layer();
        if (c.own) Refilter(*c.own, c.knownLayer, true);
    }
    if (!NearlyEqual(node->LossyScale(), c.builtScale)) {  // reading the scale asks for the next change
        ColliderChanged(c);
        return;
    }
    const glm::mat4 pose = ColliderPose(c);
    if (c.attached) {
        // Where it sits on its body may have changed (a child node that moved on its own).
        const glm::mat4 onBody = glm::inverse(NodePose(*c.attached->GetNode())) * pose;
        if (NearlyEqual(onBody, c.bodyPose)) return;
        c.bodyPose = onBody;
        if (c.role == Collider3D::Role::BODY_SHAPE) {
            Rigidbody3D& rb = *c.attached;
            if (rb.compound) {
                for (int i = 0; i < rb.compound->getNumChildShapes(); ++i)
                    if (rb.compound->getChildShape(i) == c.shape.get())
                        rb.compound->updateChildTransform(i, ToBullet(onBody));
                if (rb.body && rb.body->isInWorld()) bullet->updateSingleAabb(rb.body);
            } else {
                BodyChanged(rb);  // its only collider left the origin: a compound now
            }
            return;
        }
    }
    c.own->setWorldTransform(ToBullet(pose));
    c.own->setInterpolationWorldTransform(c.own->getWorldTransform());
    bullet->updateSingleAabb(c.own.get());
}

void Physics3DWorld::PlaceFollowers(Rigidbody3D& rb, const btTransform& bodyPose, bool teleport) {
    for (Collider3D* f : rb.followers) {
        const btTransform pose = bodyPose * ToBullet(f->bodyPose);
        f->own->setWorldTransform(pose);
        if (teleport) f->own->setInterpolationWorldTransform(pose);
        if (f->own->isInWorld()) bullet->updateSingleAabb(f->own.get());
    }
}

// ---------------------------------------------------------------- the step

void Physics3DWorld::OnPhysicsStep(World&, float dt) {
    if (dt <= 0) return;
    ++steps;
    SyncTransforms();
    BeginStep();
    // One step of exactly dt: forces added for this step act for all of it and are cleared after it.
    bullet->stepSimulation(dt, 0, dt);
    GatherContacts();  // before the write-back, which stamps the velocities the next step starts from
    WriteBack();
    contacts.Dispatch();
}

void Physics3DWorld::BeginStep() {
    actions.Drain([this](Rigidbody3D& rb) {
        btRigidBody* b = rb.body;
        if (!b) return;
        rb.stepStartVelocity = ToGlm(b->getLinearVelocity());
        rb.velocityStep = steps;
        if (rb.forced) {
            rb.forced = false;
            if (rb.IsDynamic()) {
                b->applyCentralForce(ToBullet(rb.pendingForce));
                b->applyTorque(ToBullet(rb.pendingTorque));
                b->activate(true);
            }
            rb.pendingForce = rb.pendingTorque = glm::vec3(0);
        }
        if (rb.moving && rb.IsKinematic()) {
            // Bullet gives a kinematic body the velocity of the move it makes in the step.
            const btTransform target(ToBullet(rb.rotationTarget), ToBullet(rb.moveTarget));
            b->setWorldTransform(target);
            PlaceFollowers(rb, target, false);
            stepped.Push(rb);
        }
    });
}

void Physics3DWorld::WriteBack() {
    // The kinematic moves of the step, then the bodies Bullet moved (its Simulation queued them).
    stepped.Drain([this](Rigidbody3D& rb) {
        btRigidBody* b = rb.body;
        Node* node = rb.GetNode();
        // The world moves the node itself: not a teleport to sync back. Its colliders on the same node
        // move with it and stay where they are on it.
        writing = node;
        if (rb.moving) {
            rb.moving = false;
            node->SetPosition(rb.moveTarget);
            node->SetRotation(rb.rotationTarget);
        } else {
            const btTransform& t = b->getWorldTransform();
            node->SetPosition(ToGlm(t.getOrigin()));
            node->SetRotation(ToGlm(t.getRotation()));
            PlaceFollowers(rb, t, true);
        }
        writing = nullptr;
        rb.knownPosition = node->Position();  // read, so the node tells of its next change
        rb.knownRotation = node->Rotation();
        // What the next step starts from; one that falls asleep stops, and its stamp grows old.
        rb.stepStartVelocity = ToGlm(b->getLinearVelocity());
        rb.velocityStep = steps + 1;
    });
}

glm::vec3 Physics3DWorld::StepStartVelocity(const btCollisionObject& o) const {
    const auto* rb = static_cast<const Rigidbody3D*>(o.getUserPointer());
    return rb && rb->body == &o && rb->velocityStep == steps ? rb->stepStartVelocity : glm::vec3(0);
}

void Physics3DWorld::GatherContacts() {
    contacts.BeginStep();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // Objects nobody may hear are not marked (MarkListeners): their manifolds are passed over unread.
        if ((m->getBody0()->getUserIndex2() | m->getBody1()->getUserIndex2()) == 0) continue;
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider3D* a = ColliderOf(*m->getBody0(), first.m_index0);
        Collider3D* b = ColliderOf(*m->getBody1(), first.m_index1);
        if (!a || !b) continue;
        const bool trigger = a->isTrigger || b->isTrigger;
        const ContactHookMask kind = trigger ? ContactHook::TRIGGER_3D : ContactHook::COLLISION_3D;
        if (!((HooksOf(*a) | HooksOf(*b)) & kind)) continue;
        ContactPair3D pair;
        pair.a = a;
        pair.b = b;
        pair.trigger = trigger;
        if (!trigger) {
            // Bullet's normal points from the second object to the first.
            pair.normal = -ToGlm(first.m_normalWorldOnB);
            pair.pointCount = std::min(points, Collision3D::MAX_POINTS);
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = m->getContactPoint(p);
                if (p < Collision3D::MAX_POINTS) pair.points[p] = ToGlm(point.getPositionWorldOnB());
                pair.impulse += point.getAppliedImpulse();
            }
            pair.relativeVelocity = StepStartVelocity(*m->getBody1()) - StepStartVelocity(*m->getBody0());
        }
        contacts.Add(pair);
    }
}

}  // namespace engine
