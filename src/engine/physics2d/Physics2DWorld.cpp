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

glm::mat3 InverseRigid(const b2Transform& xf) {
    const float c = xf.q.c, s = xf.q.s;
    const glm::vec2 p = ToGlm(xf.p);
    // Transposed rotation, then minus the rotated position.
    return glm::mat3(glm::vec3(c, -s, 0), glm::vec3(s, c, 0), glm::vec3(-(c * p.x + s * p.y), s * p.x - c * p.y, 1));
}

// The shape key is rebuilt from floats that pass through matrices every step; noise must not rebuild.
bool KeysMatch(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-5f * (1.0f + std::abs(a[i]))) return false;
    return true;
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
        if (auto* j = reinterpret_cast<DistanceJoint2D*>(joint->GetUserData().pointer)) {
            j->joint = nullptr;
            j->builtKey.clear();
        }
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures, fixture);
    }
};

Physics2DWorld::Physics2DWorld(glm::vec2 gravity)
    : matrix(std::make_unique<CollisionMatrix2D>()),
      filter(std::make_unique<Filter>(*this)),
      goodbyes(std::make_unique<Goodbyes>()),
      box2d(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      scratchShapes(std::make_unique<ShapeSet2D>()) {
    box2d->SetContactFilter(filter.get());
    box2d->SetDestructionListener(goodbyes.get());
    b2BodyDef def;
    ground = box2d->CreateBody(&def);
}

Physics2DWorld::~Physics2DWorld() {
    // The world normally disables every component first; whatever is left forgets this world.
    for (Rigidbody2D* b : bodies) b->physics = nullptr, b->body = nullptr;
    for (Collider2D* c : colliders) c->physics = nullptr, c->attached = nullptr, c->ownBody = nullptr, c->fixtures.clear();
    for (DistanceJoint2D* j : joints) j->physics = nullptr, j->joint = nullptr;
    box2d->SetDestructionListener(nullptr);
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

void Physics2DWorld::SetCollisionMatrix(const CollisionMatrix2D& value) {
    for (int a = 0; a < MAX_LAYERS_2D; ++a)
        for (int b = a; b < MAX_LAYERS_2D; ++b) matrix->SetCollides(a, b, value.Collides(a, b));
    refilterAll = true;
}

void Physics2DWorld::SetCollides(int layerA, int layerB, bool value) {
    matrix->SetCollides(layerA, layerB, value);
    refilterAll = true;
}

bool Physics2DWorld::LayersMeet(const b2Fixture& a, const b2Fixture& b) const {
    const Collider2D* ca = ColliderOf(&a);
    const Collider2D* cb = ColliderOf(&b);
    return ca && cb && matrix->Collides(ca->layer, cb->layer);
}

// ---------------------------------------------------------------- registration

void Physics2DWorld::AddBody(Rigidbody2D& body) {
    if (body.physics) return;
    body.physics = this;
    bodies.push_back(&body);
    ++attachEpoch;
}

void Physics2DWorld::RemoveBody(Rigidbody2D& body) {
    if (body.physics != this) return;
    std::erase(bodies, &body);
    body.physics = nullptr;
    ++attachEpoch;
    std::vector<Ref<Collider2D>> carried;
    for (Collider2D* c : colliders)
        if (c->attached == &body) carried.emplace_back(c);
    for (const Ref<Collider2D>& ref : carried) {
        Collider2D* c = ref.Get();
        if (!c || c->attached != &body) continue;
        contacts.Forget(*c);
        ReleaseFixtures(*c);
        c->attached = nullptr;
        c->resolved = false;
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
    collider.resolved = false;
    collider.builtKey.clear();
    colliders.push_back(&collider);
}

void Physics2DWorld::RemoveCollider(Collider2D& collider) {
    if (collider.physics != this) return;
    std::erase(colliders, &collider);
    std::erase(nonDynamicTriggers, &collider);
    collider.physics = nullptr;
    // Both sides still exist here, so the other side hears of the end with a collider it can read.
    contacts.Forget(collider);
    ReleaseFixtures(collider);
    if (collider.ownBody) box2d->DestroyBody(collider.ownBody);
    collider.ownBody = nullptr;
    collider.attached = nullptr;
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

void Physics2DWorld::ReleaseFixtures(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures) {
        if (collider.attached) collider.attached->massDirty = true;
        f->GetBody()->DestroyFixture(f);
    }
    collider.fixtures.clear();
    collider.builtKey.clear();
}

void Physics2DWorld::ReleaseJoint(DistanceJoint2D& joint) {
    if (joint.joint) box2d->DestroyJoint(joint.joint);
    joint.joint = nullptr;
    joint.builtKey.clear();
}

// ---------------------------------------------------------------- keeping Box2D in line

void Physics2DWorld::SyncTransforms() { Sync(false); }

void Physics2DWorld::Sync(bool shapes) {
    for (Rigidbody2D* b : bodies) SyncBody(*b);
    if (shapes) nonDynamicTriggers.clear();
    for (Collider2D* c : colliders) SyncCollider(*c, shapes);
    refilterAll = false;
    for (DistanceJoint2D* j : joints) SyncJoint(*j);
    for (Rigidbody2D* b : bodies)
        if (b->massDirty || b->mass != b->appliedMass) ApplyMass(*b);
}

void Physics2DWorld::SyncBody(Rigidbody2D& rb) {
    Node* node = rb.GetNode();
    const glm::vec3 position = node->Position();
    const glm::quat rotation = node->Rotation();
    if (!rb.body) {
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
        ++attachEpoch;
        return;
    }
    b2Body* b = rb.body;
    if (b->GetType() != ToBox2D(rb.bodyType)) {
        b->SetType(ToBox2D(rb.bodyType));
        rb.massDirty = true;
    }
    if (b->IsEnabled() != rb.simulated) b->SetEnabled(rb.simulated);
    if (b->IsFixedRotation() != rb.fixedRotation) {
        b->SetFixedRotation(rb.fixedRotation);
        rb.massDirty = true;
    }
    if (b->GetGravityScale() != rb.gravityScale) {
        b->SetGravityScale(rb.gravityScale);
        b->SetAwake(true);  // a body asleep in the air must feel its gravity come back
    }
    b->SetLinearDamping(rb.linearDamping);
    b->SetAngularDamping(rb.angularDamping);
    if (position != rb.knownNodePosition || rotation != rb.knownNodeRotation) {
        const float angle = ZAngle(rotation);
        b->SetTransform({position.x, position.y}, angle);
        b->SetAwake(true);
        rb.knownNodePosition = position;
        rb.knownNodeRotation = rotation;
        rb.knownAngle = angle;
    }
    if (rb.velocity != rb.knownVelocity) {
        b->SetLinearVelocity({rb.velocity.x, rb.velocity.y});
        rb.knownVelocity = rb.velocity;
    }
    if (rb.angularVelocity != rb.knownAngularVelocity) {
        b->SetAngularVelocity(glm::radians(rb.angularVelocity));
        rb.knownAngularVelocity = rb.angularVelocity;
    }
}

void Physics2DWorld::SyncCollider(Collider2D& c, bool shapes) {
    Node* node = c.GetNode();
    if (!c.resolved || c.attachEpoch != attachEpoch) {
        Rigidbody2D* nearest = node->GetComponentInParent<Rigidbody2D>();
        Rigidbody2D* attach = nearest && nearest->physics == this && nearest->body ? nearest : nullptr;
        const bool out = nearest && !attach;
        if (!c.resolved || attach != c.attached || out != c.outOfWorld) {
            ReleaseFixtures(c);
            if (c.ownBody && (attach || out)) {
                box2d->DestroyBody(c.ownBody);
                c.ownBody = nullptr;
            }
            c.attached = attach;
            c.outOfWorld = out;
        }
        c.resolved = true;
        c.attachEpoch = attachEpoch;
    }
    if (c.outOfWorld) return;

    const glm::mat4& world = node->WorldMatrix();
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
    b2Body& target = c.attached ? *c.attached->body : *c.ownBody;

    if (node->Layer() != c.layer || refilterAll) {
        c.layer = node->Layer();
        for (b2Fixture* f : c.fixtures) f->Refilter();
    }
    if (!shapes && !c.builtKey.empty()) return;

    const glm::mat3 plane = Plane(world);
    const glm::mat3 toBody = InverseRigid(target.GetTransform()) * plane;
    const float radiusScale = std::max(glm::length(glm::vec2(plane[0])), glm::length(glm::vec2(plane[1])));
    scratchKey.clear();
    scratchKey.insert(scratchKey.end(), {c.isTrigger ? 1.0f : 0.0f, c.offset.x, c.offset.y, c.friction, c.bounciness,
                                         c.density, toBody[0][0], toBody[0][1], toBody[1][0], toBody[1][1],
                                         toBody[2][0], toBody[2][1]});
    c.AppendShapeKey(scratchKey);
    if (!KeysMatch(scratchKey, c.builtKey)) BuildFixtures(c, target, scratchKey, toBody, radiusScale);
    if (shapes && c.isTrigger && !c.fixtures.empty() && target.GetType() != b2_dynamicBody)
        nonDynamicTriggers.push_back(&c);
}

void Physics2DWorld::BuildFixtures(Collider2D& c, b2Body& target, const std::vector<float>& key, const glm::mat3& toBody,
                                   float radiusScale) {
    ReleaseFixtures(c);
    c.builtKey = key;
    ShapeSet2D& shapes = *scratchShapes;
    shapes.Clear();
    std::string why;
    if (!c.MakeShapes(toBody, radiusScale, shapes, why)) {
        // Logged once per change of the collider: the key above stays until the next one.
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

void Physics2DWorld::SyncJoint(DistanceJoint2D& j) {
    auto usable = [this](Rigidbody2D* rb) { return rb && rb->physics == this && rb->body; };
    Rigidbody2D* a = j.GetNode()->GetComponent<Rigidbody2D>();
    Rigidbody2D* b = j.connectedBody.Get();
    if (!usable(a) || (j.connectedBody.IsSet() && !usable(b)) || a == b) {
        ReleaseJoint(j);
        return;
    }
    b2Body* bodyB = b ? b->body : ground;
    scratchKey.clear();
    scratchKey.insert(scratchKey.end(), {j.anchor.x, j.anchor.y, j.connectedAnchor.x, j.connectedAnchor.y, j.distance,
                                         j.autoConfigureDistance ? 1.0f : 0.0f, j.maxDistanceOnly ? 1.0f : 0.0f,
                                         j.enableCollision ? 1.0f : 0.0f});
    if (j.joint && j.joint->GetBodyA() == a->body && j.joint->GetBodyB() == bodyB && KeysMatch(scratchKey, j.builtKey))
        return;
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
    scratchKey[4] = j.distance;
    j.builtKey = scratchKey;
}

// ---------------------------------------------------------------- the step

void Physics2DWorld::OnPhysicsStep(World&, float dt) {
    if (dt <= 0) return;
    Sync(true);
    BeginMoves(dt);
    for (Rigidbody2D* rb : bodies)
        if (rb->body) rb->stepStartVelocity = ToGlm(rb->body->GetLinearVelocity());
    box2d->Step(dt, velocityIterations, positionIterations);
    EndMoves();
    WriteBack();
    GatherContacts();
    contacts.Dispatch();
}

void Physics2DWorld::BeginMoves(float dt) {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->pendingMove || !rb->body) continue;
        b2Body* b = rb->body;
        const glm::vec2 target = *rb->pendingMove;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) {
            // Nothing carries a body that does not move: it goes there, node and all.
            rb->pendingMove.reset();
            Node* node = rb->GetNode();
            node->SetPosition({target.x, target.y, node->Position().z});
            b->SetTransform({target.x, target.y}, b->GetAngle());
            rb->knownNodePosition = node->Position();
            continue;
        }
        // Box2D moves a body only by its velocity; a velocity that arrives in one step meets what lies between.
        rb->velocityBeforeMove = ToGlm(b->GetLinearVelocity());
        rb->moving = true;
        b->SetLinearVelocity({(target.x - b->GetPosition().x) / dt, (target.y - b->GetPosition().y) / dt});
        b->SetAwake(true);
    }
}

void Physics2DWorld::EndMoves() {
    for (Rigidbody2D* rb : bodies) {
        if (!rb->moving) continue;
        rb->moving = false;
        b2Body* b = rb->body;
        // A kinematic body lands exactly; a dynamic one keeps what the contacts made of the move.
        if (b->GetType() == b2_kinematicBody) b->SetTransform({rb->pendingMove->x, rb->pendingMove->y}, b->GetAngle());
        b->SetLinearVelocity({rb->velocityBeforeMove.x, rb->velocityBeforeMove.y});
        rb->pendingMove.reset();
    }
}

void Physics2DWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies) {
        b2Body* b = rb->body;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        rb->velocity = rb->knownVelocity = ToGlm(b->GetLinearVelocity());
        rb->angularVelocity = rb->knownAngularVelocity = glm::degrees(b->GetAngularVelocity());
        if (!b->IsAwake()) continue;
        Node* node = rb->GetNode();
        const b2Vec2 p = b->GetPosition();
        const float z = node->Position().z;
        if (p.x != rb->knownNodePosition.x || p.y != rb->knownNodePosition.y) node->SetPosition({p.x, p.y, z});
        const float turn = b->GetAngle() - rb->knownAngle;
        // Only the turn about z is the body's; any other rotation of the node stays.
        if (turn != 0) node->SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * node->Rotation());
        rb->knownNodePosition = node->Position();
        rb->knownNodeRotation = node->Rotation();
        rb->knownAngle = b->GetAngle();
    }
}

void Physics2DWorld::GatherContacts() {
    // A static collider's own body has no component and never moves.
    auto StepStartVelocity = [](const b2Body& body) {
        const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body&>(body).GetUserData().pointer);
        return rb ? rb->stepStartVelocity : glm::vec2(0);
    };
    contacts.BeginStep();
    for (b2Contact* c = box2d->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const b2Fixture* fa = c->GetFixtureA();
        const b2Fixture* fb = c->GetFixtureB();
        ContactPair2D pair;
        pair.a = ColliderOf(fa);
        pair.b = ColliderOf(fb);
        pair.trigger = fa->IsSensor() || fb->IsSensor();
        if (!pair.trigger) {
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            pair.normal = ToGlm(manifold.normal);
            pair.pointCount = c->GetManifold()->pointCount;
            for (int i = 0; i < pair.pointCount && i < 2; ++i) pair.points[i] = ToGlm(manifold.points[i]);
            pair.relativeVelocity = StepStartVelocity(*fb->GetBody()) - StepStartVelocity(*fa->GetBody());
        }
        contacts.Add(pair);
    }
    GatherNonDynamicTriggers();
}

void Physics2DWorld::GatherNonDynamicTriggers() {
    // Box2D pairs nothing without a dynamic body, yet a pin's trigger on a kinematic body must hear of
    // the other pins and the walls it slides into.
    struct Query : b2QueryCallback {
        const Physics2DWorld* owner = nullptr;
        const b2Fixture* trigger = nullptr;
        std::vector<const b2Fixture*> found;
        bool ReportFixture(b2Fixture* other) override {
            const b2Body* bt = trigger->GetBody();
            const b2Body* bo = other->GetBody();
            if (bo == bt || bo->GetType() == b2_dynamicBody) return true;
            if (bt->GetType() != b2_kinematicBody && bo->GetType() != b2_kinematicBody) return true;
            if (!owner->LayersMeet(*trigger, *other)) return true;
            if (b2TestOverlap(trigger->GetShape(), 0, other->GetShape(), 0, bt->GetTransform(), bo->GetTransform()))
                found.push_back(other);
            return true;
        }
    } query;
    query.owner = this;
    for (Collider2D* t : nonDynamicTriggers) {
        for (const b2Fixture* f : t->fixtures) {
            query.trigger = f;
            query.found.clear();
            box2d->QueryAABB(&query, f->GetAABB(0));
            for (const b2Fixture* other : query.found) {
                ContactPair2D pair;
                pair.a = t;
                pair.b = ColliderOf(other);
                pair.trigger = true;
                contacts.Add(pair);
            }
        }
    }
}

}  // namespace engine
