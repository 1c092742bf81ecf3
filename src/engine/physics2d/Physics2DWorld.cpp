#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeSet2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::DYNAMIC: return b2_dynamicBody;
        case BodyType2D::KINEMATIC: return b2_kinematicBody;
        case BodyType2D::STATIC: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Rotation about z of a node's world rotation, radians.
float ZAngle(const glm::quat& q) { return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)); }

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// The node's world transform in the plane, as a 2D affine matrix.
glm::mat3 Plane(const glm::mat4& m) {
    return glm::mat3(glm::vec3(m[0][0], m[0][1], 0), glm::vec3(m[1][0], m[1][1], 0), glm::vec3(m[3][0], m[3][1], 1));
}

// Its rotation and scale in the plane: what shapes a collider on a node that only translates.
glm::mat2 Linear(const glm::mat4& m) { return glm::mat2(glm::vec2(m[0][0], m[0][1]), glm::vec2(m[1][0], m[1][1])); }

glm::mat3 InverseRigid(const b2Transform& xf) {
    const float c = xf.q.c, s = xf.q.s;
    const glm::vec2 p = ToGlm(xf.p);
    // Transposed rotation, then minus the rotated position.
    return glm::mat3(glm::vec3(c, -s, 0), glm::vec3(s, c, 0), glm::vec3(-(c * p.x + s * p.y), s * p.x - c * p.y, 1));
}

// A collider's place in its body comes from floats that pass through matrices; noise must not rebuild.
bool Near(const glm::mat3& a, const glm::mat3& b) {
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 2; ++row)
            if (std::abs(a[col][row] - b[col][row]) > 1e-5f * (1.0f + std::abs(a[col][row]))) return false;
    return true;
}

// The body a collider belongs to: the nearest on its node or above, passing over one being destroyed.
Rigidbody2D* NearestBody(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        for (size_t i = 0; i < n->ComponentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody2D*>(n->ComponentAt(i)); rb && !rb->IsDestroying()) return rb;
    return nullptr;
}

}  // namespace

class Physics2DWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const Physics2DWorld& owner) : owner(owner) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner.LayersMeet(*a, *b); }

private:
    const Physics2DWorld& owner;
};

// Box2D takes joints and fixtures along when a body goes; the components must not keep them.
class Physics2DWorld::Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) j->joint = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures, fixture);
    }
};

// Inside the step nothing may change the world: touching pairs are only written down.
class Physics2DWorld::Listener : public b2ContactListener {
public:
    explicit Listener(ContactTracker2D& contacts) : contacts(contacts) {}
    void BeginContact(b2Contact* contact) override { contacts.Began(*contact); }
    void EndContact(b2Contact* contact) override { contacts.Ended(*contact); }

private:
    ContactTracker2D& contacts;
};

Physics2DWorld::Physics2DWorld(glm::vec2 gravity)
    : filter(std::make_unique<Filter>(*this)),
      goodbyes(std::make_unique<Goodbyes>()),
      listener(std::make_unique<Listener>(contacts)),
      box2d(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      scratchShapes(std::make_unique<ShapeSet2D>()) {
    box2d->SetContactFilter(filter.get());
    box2d->SetDestructionListener(goodbyes.get());
    box2d->SetContactListener(listener.get());
    b2BodyDef def;
    ground = box2d->CreateBody(&def);
}

Physics2DWorld::~Physics2DWorld() {
    // The world normally disables every component first; whatever is left forgets this world.
    box2d->SetContactListener(nullptr);
    box2d->SetDestructionListener(nullptr);
    for (Rigidbody2D* b : bodies) {
        b->GetNode()->RemoveObserver(*b);
        b->physics = nullptr, b->body = nullptr;
        b->carried.clear();
    }
    for (Collider2D* c : colliders) {
        c->GetNode()->RemoveObserver(*c);
        c->physics = nullptr, c->attached = nullptr, c->ownBody = nullptr;
        c->fixtures.clear();
        c->firstPair = Collider2D::NO_PAIR, c->pairCount = 0;
    }
    for (DistanceJoint2D* j : joints) j->physics = nullptr, j->joint = nullptr;
}

Physics2DWorld& Physics2DWorld::Of(World& world) {
    if (auto* existing = world.GetSystem<Physics2DWorld>()) return *existing;
    auto made = std::make_unique<Physics2DWorld>();
    if (auto* store = world.GetSystem<AssetStore>()) {
        std::string error;
        if (CollisionMatrix2D* m = store->Load<CollisionMatrix2D>(CollisionMatrix2D::PATH, &error))
            made->SetCollisionMatrix(*m);
        else
            LogError("2D physics: " + error + "; every layer collides with every other");
    }
    return *world.AddSystem(std::move(made));
}

glm::vec2 Physics2DWorld::Gravity() const { return ToGlm(box2d->GetGravity()); }

void Physics2DWorld::SetGravity(glm::vec2 value) { box2d->SetGravity({value.x, value.y}); }

void Physics2DWorld::SetCollisionMatrix(const CollisionMatrix& value) {
    matrix = value;
    refilterAll = true;
}

void Physics2DWorld::SetCollides(int layerA, int layerB, bool value) {
    matrix.SetCollides(layerA, layerB, value);
    refilterAll = true;
}

bool Physics2DWorld::LayersMeet(const b2Fixture& a, const b2Fixture& b) const {
    const Collider2D* ca = ColliderOf(&a);
    const Collider2D* cb = ColliderOf(&b);
    return ca && cb && matrix.Collides(ca->layer, cb->layer);
}

// ---------------------------------------------------------------- registration

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    if (body.physics) return;
    body.physics = this;
    bodies.Add(body);
    body.GetNode()->AddObserver(body);
    bodyQueue.Push(body);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body) {
    if (body.physics != this) return;
    bodies.Remove(body);
    bodyQueue.Remove(body);
    body.GetNode()->RemoveObserver(body);
    body.physics = nullptr;
    // The colliders it carried leave with it; their exits go out while both sides can still be read.
    while (!body.carried.empty()) {
        Collider2D* c = body.carried.back();
        contacts.Forget(*c);
        if (c->attached != &body) continue;  // an exit hook took it out of the world meanwhile
        body.carried.pop_back();
        ReleaseFixtures(*c);
        c->attached = nullptr;
        c->resolved = false;
        colliderQueue.Push(*c);
    }
    if (!body.body) return;
    for (DistanceJoint2D* j : joints)
        if (j->joint && (j->joint->GetBodyA() == body.body || j->joint->GetBodyB() == body.body)) ReleaseJoint(*j);
    box2d->DestroyBody(body.body);
    body.body = nullptr;
}

void Physics2DWorld::AddCollider(Collider2D& collider) {
    if (collider.physics) return;
    collider.physics = this;
    collider.layer = collider.GetNode()->Layer();
    collider.resolved = false;
    collider.built = false;
    collider.shapeStale = false;
    colliders.Add(collider);
    collider.GetNode()->AddObserver(collider);
    colliderQueue.Push(collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider) {
    if (collider.physics != this) return;
    colliders.Remove(collider);
    colliderQueue.Remove(collider);
    collider.GetNode()->RemoveObserver(collider);
    collider.physics = nullptr;
    // Both sides still exist here, so the other side hears of the end with a collider it can read.
    contacts.Forget(collider);
    ReleaseFixtures(collider);
    if (collider.ownBody) box2d->DestroyBody(collider.ownBody);
    collider.ownBody = nullptr;
    Detach(collider);
    collider.resolved = false;
}

void Physics2DWorld::AddJoint(DistanceJoint2D& joint) {
    if (joint.physics) return;
    joint.physics = this;
    joints.push_back(&joint);
}

void Physics2DWorld::RemoveJoint(DistanceJoint2D& joint) {
    if (joint.physics != this) return;
    std::erase(joints, &joint);
    ReleaseJoint(joint);
    joint.physics = nullptr;
}

void Physics2DWorld::ReattachBelow(Node& node) {
    scratchColliders.clear();
    node.GetComponentsInChildren(scratchColliders);
    for (Collider2D* c : scratchColliders)
        if (c->physics == this) {
            c->resolved = false;
            colliderQueue.Push(*c);
        }
}

void Physics2DWorld::ReleaseFixtures(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures) {
        if (collider.attached) collider.attached->massDirty = true;
        f->GetBody()->DestroyFixture(f);
    }
    collider.fixtures.clear();
    collider.built = false;
}

void Physics2DWorld::Detach(Collider2D& collider) {
    if (!collider.attached) return;
    std::erase(collider.attached->carried, &collider);
    collider.attached = nullptr;
}

void Physics2DWorld::ReleaseJoint(DistanceJoint2D& joint) {
    if (joint.joint) box2d->DestroyJoint(joint.joint);
    joint.joint = nullptr;
}

// ---------------------------------------------------------------- what the nodes told

void Physics2DWorld::BodyMoved(Rigidbody2D& body) {
    if (body.GetNode() != writing) bodyQueue.Push(body);
}

void Physics2DWorld::ColliderMoved(Collider2D& collider) {
    // A collider on the node of the body writing its pose moves with that body: nothing to redo.
    if (collider.GetNode() != writing) colliderQueue.Push(collider);
}

void Physics2DWorld::SyncTransforms() { Drain(); }

void Physics2DWorld::Drain() {
    // Bodies first: a collider's shape is made in its body's frame. Making a body queues the colliders
    // below it, so the colliders' queue is read to its end as it grows.
    bodyQueue.Drain([this](Rigidbody2D& rb) { DrainBody(rb); });
    colliderQueue.Drain([this](Collider2D& c) { DrainCollider(c); });
}

void Physics2DWorld::DrainBody(Rigidbody2D& rb) {
    Node* node = rb.GetNode();
    // Reading the pose also tells the node to report its next change.
    const glm::vec3 position = node->Position();
    const glm::quat rotation = node->Rotation();
    if (!rb.body) {
        CreateBody(rb);
        return;
    }
    if (position == rb.knownNodePosition && rotation == rb.knownNodeRotation) return;
    const float angle = ZAngle(rotation);
    rb.body->SetTransform({position.x, position.y}, angle);
    rb.body->SetAwake(true);
    rb.knownNodePosition = position;
    rb.knownNodeRotation = rotation;
    rb.knownAngle = angle;
}

void Physics2DWorld::CreateBody(Rigidbody2D& rb) {
    Node* node = rb.GetNode();
    const glm::vec3 position = node->Position();
    const glm::quat rotation = node->Rotation();
    const float angle = ZAngle(rotation);
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType);
    def.position.Set(position.x, position.y);
    def.angle = angle;
    def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
    def.angularVelocity = glm::radians(rb.angularVelocity);
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.fixedRotation;
    def.enabled = rb.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body = box2d->CreateBody(&def);
    rb.knownNodePosition = position;
    rb.knownNodeRotation = rotation;
    rb.knownAngle = angle;
    rb.knownVelocity = rb.velocity;
    rb.knownAngularVelocity = rb.angularVelocity;
    rb.massDirty = true;
    ReattachBelow(*node);
}

void Physics2DWorld::DrainCollider(Collider2D& c) {
    Node* node = c.GetNode();
    if (!c.resolved) Resolve(c);
    const glm::mat4& world = node->WorldMatrix();  // also tells the node to report its next change
    if (c.outOfWorld) return;
    if (!c.attached) {
        const glm::vec3 position = node->Position();
        const glm::quat rotation = node->Rotation();
        if (!c.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(position.x, position.y);
            def.angle = ZAngle(rotation);
            c.ownBody = box2d->CreateBody(&def);
        } else if (position != c.knownNodePosition || rotation != c.knownNodeRotation) {
            c.ownBody->SetTransform({position.x, position.y}, ZAngle(rotation));
        }
        c.knownNodePosition = position;
        c.knownNodeRotation = rotation;
    }
    // A node that only translates carries its shape along, unless the shape sits below its body's node.
    const glm::mat2 linear = Linear(world);
    if (linear != c.knownLinear || (c.attached && c.attached->GetNode() != node)) c.shapeStale = true;
    c.knownLinear = linear;
    // Queries see a collider from the frame it was enabled; a changed shape they see from the next step.
    if (!c.built) CheckShape(c);
}

void Physics2DWorld::Resolve(Collider2D& c) {
    Rigidbody2D* nearest = NearestBody(*c.GetNode());
    Rigidbody2D* attach = nearest && nearest->physics == this && nearest->body ? nearest : nullptr;
    const bool out = nearest && !attach;
    c.resolved = true;
    if (attach == c.attached && out == c.outOfWorld) return;
    ReleaseFixtures(c);
    if (c.ownBody && (attach || out)) {
        box2d->DestroyBody(c.ownBody);
        c.ownBody = nullptr;
    }
    Detach(c);
    c.attached = attach;
    if (attach) attach->carried.push_back(&c);
    c.outOfWorld = out;
}

// ---------------------------------------------------------------- shapes

void Physics2DWorld::CheckShape(Collider2D& c) {
    b2Body& target = c.attached ? *c.attached->body : *c.ownBody;
    const glm::mat4& world = c.GetNode()->WorldMatrix();
    const glm::mat3 plane = Plane(world);
    const glm::mat3 toBody = InverseRigid(target.GetTransform()) * plane;
    c.shapeStale = false;
    c.knownLinear = Linear(world);
    if (c.built && !c.BaseFieldsChanged() && !c.ShapeChanged() && Near(toBody, c.builtWith.toBody)) return;
    const float radiusScale = std::max(glm::length(glm::vec2(plane[0])), glm::length(glm::vec2(plane[1])));
    BuildFixtures(c, target, toBody, radiusScale);
}

void Physics2DWorld::BuildFixtures(Collider2D& c, b2Body& target, const glm::mat3& toBody, float radiusScale) {
    ReleaseFixtures(c);
    c.built = true;
    c.builtWith = {c.isTrigger, c.offset, c.friction, c.bounciness, c.density, toBody};
    c.KeepShape();
    ShapeSet2D& shapes = *scratchShapes;
    shapes.Clear();
    std::string why;
    if (!c.MakeShapes(toBody, radiusScale, shapes, why)) {
        // Logged once per change of the collider: the fields kept above stand until the next one.
        const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
        LogWarning("2D physics: " + std::string(type ? type->name : "collider") + " on \"" + c.GetNode()->Name() +
                   "\" has no shape: " + why);
        return;
    }
    b2FixtureDef def;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = c.density;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.fixtures.push_back(target.CreateFixture(&def));
    };
    for (const b2PolygonShape& s : shapes.polygons) add(s);
    for (const b2CircleShape& s : shapes.circles) add(s);
    for (const b2EdgeShape& s : shapes.edges) add(s);
    if (c.attached) c.attached->massDirty = true;
}

void Physics2DWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty = false;
    rb.appliedMass = rb.mass;
    if (!rb.body) return;
    rb.body->ResetMassData();
    if (rb.body->GetType() != b2_dynamicBody || rb.mass <= 0) return;
    b2MassData md;
    rb.body->GetMassData(&md);
    if (md.mass > 0) md.I *= rb.mass / md.mass;
    md.mass = rb.mass;
    rb.body->SetMassData(&md);
}

// ---------------------------------------------------------------- fields, read at every step

void Physics2DWorld::PollColliders() {
    triggers.clear();
    for (Collider2D* c : colliders) {
        if (c->outOfWorld) continue;
        if (const int layer = c->GetNode()->Layer(); layer != c->layer || refilterAll) {
            c->layer = layer;
            for (b2Fixture* f : c->fixtures) f->Refilter();
        }
        if (c->shapeStale || !c->built || c->BaseFieldsChanged() || c->ShapeChanged()) CheckShape(*c);
        if (c->isTrigger && !c->fixtures.empty()) triggers.push_back(c);
    }
    refilterAll = false;
}

void Physics2DWorld::PollJoints() {
    for (DistanceJoint2D* j : joints) SyncJoint(*j);
}

void Physics2DWorld::SyncJoint(DistanceJoint2D& j) {
    auto usable = [this](Rigidbody2D* rb) { return rb && rb->physics == this && rb->body; };
    Rigidbody2D* a = j.GetNode()->GetComponent<Rigidbody2D>();
    Rigidbody2D* b = j.connectedBody.Get();
    if (!usable(a) || (j.connectedBody.IsSet() && !usable(b)) || a == b) {
        ReleaseJoint(j);
        return;
    }
    b2Body* bodyB = b ? b->body : ground;
    const DistanceJoint2D::Built fields{j.anchor,          j.connectedAnchor, j.distance,
                                        j.autoConfigureDistance, j.maxDistanceOnly, j.enableCollision};
    if (j.joint && j.joint->GetBodyA() == a->body && j.joint->GetBodyB() == bodyB && fields == j.builtWith) return;
    ReleaseJoint(j);
    const b2Vec2 worldA = a->body->GetWorldPoint({j.anchor.x, j.anchor.y});
    const b2Vec2 worldB = bodyB->GetWorldPoint({j.connectedAnchor.x, j.connectedAnchor.y});
    if (j.autoConfigureDistance) j.distance = b2Distance(worldA, worldB);
    b2DistanceJointDef def;
    def.bodyA = a->body;
    def.bodyB = bodyB;
    def.localAnchorA.Set(j.anchor.x, j.anchor.y);
    def.localAnchorB.Set(j.connectedAnchor.x, j.connectedAnchor.y);
    def.length = std::max(j.distance, b2_linearSlop);
    def.minLength = j.maxDistanceOnly ? b2_linearSlop : def.length;
    def.maxLength = def.length;
    def.collideConnected = j.enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint = box2d->CreateJoint(&def);
    j.builtWith = fields;
    j.builtWith.distance = j.distance;
}

void Physics2DWorld::PollBodies(float dt) {
    movers.clear();
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body;
        if (b->GetType() != ToBox2D(rb->bodyType)) {
            b->SetType(ToBox2D(rb->bodyType));
            rb->massDirty = true;
        }
        if (b->IsEnabled() != rb->simulated) b->SetEnabled(rb->simulated);
        if (b->IsFixedRotation() != rb->fixedRotation) {
            b->SetFixedRotation(rb->fixedRotation);
            rb->massDirty = true;
        }
        if (b->GetGravityScale() != rb->gravityScale) {
            b->SetGravityScale(rb->gravityScale);
            b->SetAwake(true);  // a body asleep in the air must feel its gravity come back
        }
        b->SetLinearDamping(rb->linearDamping);
        b->SetAngularDamping(rb->angularDamping);
        if (rb->velocity != rb->knownVelocity) {
            b->SetLinearVelocity({rb->velocity.x, rb->velocity.y});
            rb->knownVelocity = rb->velocity;
        }
        if (rb->angularVelocity != rb->knownAngularVelocity) {
            b->SetAngularVelocity(glm::radians(rb->angularVelocity));
            rb->knownAngularVelocity = rb->angularVelocity;
        }
        if (rb->massDirty || rb->mass != rb->appliedMass) ApplyMass(*rb);
        // After the type change above, which clears Box2D's forces.
        if (rb->pendingForce != glm::vec2(0) && b->GetType() == b2_dynamicBody && b->IsEnabled()) {
            b->ApplyForceToCenter({rb->pendingForce.x, rb->pendingForce.y}, true);
            rb->pendingForce = glm::vec2(0);
        }
        if (rb->pendingMove) BeginMove(*rb, dt);
        rb->stepStartVelocity = ToGlm(b->GetLinearVelocity());
    }
}

// ---------------------------------------------------------------- the step

void Physics2DWorld::OnPhysicsStep(World&, float dt) {
    if (dt <= 0) return;
    Drain();
    PollColliders();
    PollJoints();
    PollBodies(dt);
    contacts.BeginStep();
    box2d->Step(dt, velocityIterations, positionIterations);
    EndMoves();
    WriteBack();
    GatherNonDynamicTriggers();
    contacts.Dispatch();
}

void Physics2DWorld::BeginMove(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body;
    const glm::vec2 target = *rb.pendingMove;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
        // Nothing carries a body that does not move: it goes there, node and all.
        rb.pendingMove.reset();
        b->SetTransform({target.x, target.y}, b->GetAngle());
        PlaceNode(rb, &target, 0);
        return;
    }
    // Box2D moves a body only by its velocity; a velocity that arrives in one step meets what lies between.
    rb.velocityBeforeMove = ToGlm(b->GetLinearVelocity());
    rb.moving = true;
    movers.push_back(&rb);
    b->SetLinearVelocity({(target.x - b->GetPosition().x) / dt, (target.y - b->GetPosition().y) / dt});
    b->SetAwake(true);
}

void Physics2DWorld::EndMoves() {
    for (Rigidbody2D* rb : movers) {
        rb->moving = false;
        b2Body* b = rb->body;
        // A kinematic body lands exactly; a dynamic one keeps what the contacts made of the move.
        if (b->GetType() == b2_kinematicBody) b->SetTransform({rb->pendingMove->x, rb->pendingMove->y}, b->GetAngle());
        b->SetLinearVelocity({rb->velocityBeforeMove.x, rb->velocityBeforeMove.y});
        rb->pendingMove.reset();
    }
    movers.clear();
}

void Physics2DWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        rb->velocity = rb->knownVelocity = ToGlm(b->GetLinearVelocity());
        rb->angularVelocity = rb->knownAngularVelocity = glm::degrees(b->GetAngularVelocity());
        if (!b->IsAwake()) continue;
        const glm::vec2 p = ToGlm(b->GetPosition());
        const bool moved = p.x != rb->knownNodePosition.x || p.y != rb->knownNodePosition.y;
        const float turn = b->GetAngle() - rb->knownAngle;
        if (moved || turn != 0) PlaceNode(*rb, moved ? &p : nullptr, turn);
    }
}

void Physics2DWorld::PlaceNode(Rigidbody2D& rb, const glm::vec2* position, float turn) {
    Node* node = rb.GetNode();
    // The body put itself there: the node's news of it is not news to us (its descendants' still is).
    writing = node;
    if (position) node->SetPosition({position->x, position->y, node->Position().z});
    // Only the turn about z is the body's; any other rotation of the node stays.
    if (turn != 0) node->SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * node->Rotation());
    writing = nullptr;
    rb.knownNodePosition = node->Position();  // read, so the node reports the next change
    rb.knownNodeRotation = node->Rotation();
    rb.knownAngle = rb.body->GetAngle();
}

void Physics2DWorld::GatherNonDynamicTriggers() {
    // Box2D pairs nothing without a dynamic body, yet a pin's trigger on a kinematic body must hear of
    // the other pins and the walls it slides into.
    struct Query : b2QueryCallback {
        const Physics2DWorld* owner = nullptr;
        const b2Fixture* trigger = nullptr;
        std::vector<const b2Fixture*>* found = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* bt = trigger->GetBody();
            const b2Body* bo = other->GetBody();
            if (bo == bt || bo->GetType() == b2_dynamicBody) return true;
            if (bt->GetType() != b2_kinematicBody && bo->GetType() != b2_kinematicBody) return true;
            if (!owner->LayersMeet(*trigger, *other)) return true;
            if (b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0, bt->GetTransform(), bo->GetTransform()))
                found->push_back(other);
            return true;
        }
    } query;
    query.owner = this;
    query.found = &scratchFixtures;
    for (Collider2D* t : triggers) {
        if (t->fixtures.empty() || t->fixtures.front()->GetBody()->GetType() == b2_dynamicBody) continue;
        for (const b2Fixture* f : t->fixtures) {
            query.trigger = f;
            scratchFixtures.clear();
            box2d->QueryAABB(&query, f->GetAABB(0));
            for (const b2Fixture* other : scratchFixtures) contacts.Overlaps(*t, *ColliderOf(other));
        }
    }
}

}  // namespace engine
