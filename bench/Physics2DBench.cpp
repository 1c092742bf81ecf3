// The 2D physics layer against raw Box2D, and the layer's queries and teardown.
//
// BM_LayerVsBox2D steps one scene through our layer (Physics2DWorld::OnPhysicsStep: Box2D kept in line
// with the nodes and fields, the Box2D step, poses written back to the nodes, contacts gathered and
// delivered) and a copy of the same Box2D world through Box2D alone with a minimal contact listener,
// one step of each in turn, so both sides meet the same bodies at every step. The copy is taken after
// the scene's first frame (every body, fixture, joint and velocity; the collision matrix as category
// bits); both sides then take WARM_UP steps untimed and the timed ones, 0.02 s each with the layer's
// 8/3 iterations and Box2D's own continuous-collision setting on both. What moves bodies moves them
// alike on both sides: pins slide by MovePosition, and the raw side does by hand what that does;
// characters walk by their nodes as the game walks them, and the raw side sets their transforms (its
// share is timed with its step, as a raw user would pay it).
//
// Reported: the layer's time per step; raw_us, Box2D's; ratio, the layer's total over Box2D's in that
// one run; allocs_per_step, operator new calls inside the layer's timed steps.
//
// Scenes: the pull-the-pin sample levels 1 to 3 (the third is the heaviest); 500 and 2,000 boxes and balls falling into a walled
// room onto sliding pins with triggers, through three trigger bands, one body in ten listening to its
// collisions; the 1,000-character tower of PullPinTower.h.
//
// The query cases cast rays across the room once it settled; the teardown case destroys the 2,000-body
// room. (bench/PullPinBench.cpp casts the characters' own look-ahead in the tower.)
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "engine/scene/SceneManager.h"

#include "AllocationCounter.h"
#include "PullPinTower.h"

namespace Physics2DBench {

constexpr float FRAME = 0.02f;
constexpr int WARM_UP = 400;
constexpr int TOWER_CHARACTERS = 1000;
constexpr float WALK_SPEED = 1;  // units/s, as the character templates walk
constexpr int WALK_TURN = 50;    // steps between turns: the walkers pace a unit back and forth
constexpr int PINS = 6;
constexpr int SLIDE_TURN = 50;   // steps between the pins' turns
constexpr float SLIDE = 0.02f;   // units per step

// Counts what the hooks hear, as a level's listeners would.
class TriggerCounter : public engine::Component {
public:
    long heard = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++heard; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++heard; }
};
class CollisionCounter : public engine::Component {
public:
    long heard = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++heard; }
};

// What a raw Box2D user needs at least to hear of contacts.
class MinimalListener : public b2ContactListener {
public:
    long begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

// A scene built through the layer, with what the bench moves in it each step.
class Stage {
public:
    enum class Kind { SAMPLE_LEVEL, FALLING, TOWER };

    // bodies: the falling bodies, or the number of the sample level.
    Stage(Kind kind, int bodies) {
        if (kind == Kind::TOWER) BuildTower();
        else if (kind == Kind::SAMPLE_LEVEL) LoadSampleLevel("PullPin0" + std::to_string(bodies));
        else BuildRoom(bodies);
        if (fault.empty()) world->Tick(FRAME);  // the scene's first frame: its hooks start, its bodies are made
    }

    engine::World& World() { return *world; }
    engine::Physics2DWorld& Physics() { return engine::Physics2DWorld::Of(*world); }

    // Moves what moves before a step, as the game would.
    void Move(long step) {
        const float slide = (step / SLIDE_TURN) % 2 ? SLIDE : -SLIDE;
        for (engine::Node* pin : pins) {
            const glm::vec3 p = pin->Position();
            pin->GetComponent<engine::Rigidbody2D>()->MovePosition({p.x + slide, p.y});
        }
        const float walk = WalkStep(step);
        for (engine::Node* walker : walkers) walker->Translate({walk, 0, 0});
    }
    static float WalkStep(long step) { return ((step / WALK_TURN) % 2 ? -1.0f : 1.0f) * WALK_SPEED * FRAME; }

    std::vector<engine::Node*> pins;     // kinematic, slid by MovePosition
    std::vector<engine::Node*> walkers;  // dynamic, walked by their nodes
    std::string fault;

private:
    void BuildTower() {
        tower = std::make_unique<PullPinBench::Tower>(TOWER_CHARACTERS, false);
        fault = tower->fault;
        world = &tower->world;
        for (const auto& c : tower->game->characters)
            if (c) walkers.push_back(c->GetNode());
    }

    void LoadSampleLevel(const std::string& name) {
        own = std::make_unique<engine::World>();
        world = own.get();
        auto* scenes = own->AddSystem(std::make_unique<engine::SceneManager>(*own, GAME_DATA_DIR));
        std::string error;
        engine::Scene* level = scenes->LoadScene(name, &error);
        if (!level) {
            fault = error;
            return;
        }
        std::vector<PullThePinGame::Character*> characters;
        level->FindComponents(characters);
        for (auto* c : characters) walkers.push_back(c->GetNode());
    }

    void BuildRoom(int bodies) {
        own = std::make_unique<engine::World>();
        world = own.get();
        scene = own->CreateScene("Room");
        const int perRow = 20;
        const float height = 8.0f + (bodies / perRow) * 1.1f;
        Box("Floor", {0, -0.5f}, {24, 1});
        Box("Wall", {-12, height / 2}, {1, height});
        Box("Wall", {12, height / 2}, {1, height});
        for (float y : {2.0f, 8.0f, 14.0f}) Box("Band", {0, y}, {22, 0.5f}, true)->AddComponent<TriggerCounter>();
        for (int i = 0; i < PINS; ++i) {
            engine::Node* pin = scene->CreateNode("Pin");
            pin->SetPosition({-8.0f + i * 3.2f, 4.0f, 0});
            pin->AddComponent<engine::Rigidbody2D>()->bodyType = engine::BodyType2D::KINEMATIC;
            auto* trigger = pin->AddComponent<engine::BoxCollider2D>();
            trigger->size = {2.8f, 0.5f};
            trigger->isTrigger = true;
            pin->AddComponent<TriggerCounter>();
            pin->CreateChild("Rod")->AddComponent<engine::BoxCollider2D>()->size = {2.6f, 0.3f};
            pins.push_back(pin);
        }
        for (int i = 0; i < bodies; ++i) {
            engine::Node* n = scene->CreateNode("Body");
            n->SetPosition({-10.5f + (i % perRow) * 1.1f, 6.0f + (i / perRow) * 1.1f, 0});
            n->AddComponent<engine::Rigidbody2D>();
            if (i % 2) n->AddComponent<engine::CircleCollider2D>()->radius = 0.45f;
            else n->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
            if (i % 10 == 0) n->AddComponent<CollisionCounter>();
        }
    }

    engine::Node* Box(const char* name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        engine::Node* n = scene->CreateNode(name);
        n->SetPosition({at, 0});
        auto* box = n->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return n;
    }

    std::unique_ptr<PullPinBench::Tower> tower;
    std::unique_ptr<engine::World> own;
    engine::World* world = nullptr;
    engine::Scene* scene = nullptr;
};

// The layer's Box2D world copied into one of its own, stepped by Box2D alone.
class RawCopy {
public:
    RawCopy(Stage& stage) : world(stage.Physics().Box2DWorld().GetGravity()) {
        engine::Physics2DWorld& layer = stage.Physics();
        b2World& from = layer.Box2DWorld();
        world.SetAllowSleeping(from.GetAllowSleeping());
        world.SetWarmStarting(from.GetWarmStarting());
        world.SetContinuousPhysics(from.GetContinuousPhysics());
        world.SetSubStepping(from.GetSubStepping());
        world.SetContactListener(&listener);
        velocityIterations = layer.velocityIterations;
        positionIterations = layer.positionIterations;

        // Box2D lists bodies and fixtures newest first: made oldest first, the copy keeps their order.
        std::vector<b2Body*> bodies;
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.insert(bodies.begin(), b);
        for (b2Body* b : bodies) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.allowSleep = b->IsSleepingAllowed();
            def.awake = b->IsAwake();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.enabled = b->IsEnabled();
            def.gravityScale = b->GetGravityScale();
            b2Body* copy = world.CreateBody(&def);
            std::vector<b2Fixture*> fixtures;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.insert(fixtures.begin(), f);
            for (b2Fixture* f : fixtures) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                const auto* collider = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
                const int layerIndex = collider ? collider->GetNode()->Layer() : 0;
                if (layerIndex >= 16) fault = "a layer above 15 has no Box2D category bit";
                fd.filter.categoryBits = static_cast<uint16>(1u << layerIndex);
                fd.filter.maskBits = static_cast<uint16>(layer.Matrix().MaskOf(layerIndex) & 0xFFFF);
                copy->CreateFixture(&fd);
                if (collider) byCollider[collider] = copy;
            }
            if (b->GetType() == b2_dynamicBody) {
                b2MassData mass;
                b->GetMassData(&mass);
                copy->SetMassData(&mass);
            }
            mirror[b] = copy;
        }
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            if (j->GetType() != e_distanceJoint) continue;
            const auto* d = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef def;
            def.bodyA = mirror[j->GetBodyA()];
            def.bodyB = mirror[j->GetBodyB()];
            def.localAnchorA = d->GetLocalAnchorA();
            def.localAnchorB = d->GetLocalAnchorB();
            def.length = d->GetLength();
            def.minLength = d->GetMinLength();
            def.maxLength = d->GetMaxLength();
            def.stiffness = d->GetStiffness();
            def.damping = d->GetDamping();
            def.collideConnected = j->GetCollideConnected();
            world.CreateJoint(&def);
        }
        for (engine::Node* n : stage.pins) pins.push_back({Of(*n)});
        for (engine::Node* n : stage.walkers) walkers.push_back(Of(*n));
    }

    // One step with the moves Stage::Move makes on the layer's side, done as a raw user would.
    void Step(long step) {
        const float slide = (step / SLIDE_TURN) % 2 ? SLIDE : -SLIDE;
        for (Pin& pin : pins) {
            pin.target = pin.body->GetPosition() + b2Vec2(slide, 0);
            pin.velocityBefore = pin.body->GetLinearVelocity();
            pin.body->SetLinearVelocity({slide / FRAME, 0});
            pin.body->SetAwake(true);
        }
        const float walk = Stage::WalkStep(step);
        for (b2Body* b : walkers) {
            b->SetTransform(b->GetPosition() + b2Vec2(walk, 0), b->GetAngle());
            b->SetAwake(true);
        }
        world.Step(FRAME, velocityIterations, positionIterations);
        for (Pin& pin : pins) {
            pin.body->SetTransform(pin.target, pin.body->GetAngle());
            pin.body->SetLinearVelocity(pin.velocityBefore);
        }
    }

    std::string fault;

private:
    struct Pin {
        b2Body* body;
        b2Vec2 target{0, 0}, velocityBefore{0, 0};
    };
    // The copy of the body that carries the node's first collider.
    b2Body* Of(const engine::Node& node) { return byCollider[node.GetComponent<engine::Collider2D>()]; }

    b2World world;
    MinimalListener listener;
    int velocityIterations = 8, positionIterations = 3;
    std::unordered_map<const b2Body*, b2Body*> mirror;
    std::unordered_map<const engine::Collider2D*, b2Body*> byCollider;
    std::vector<Pin> pins;
    std::vector<b2Body*> walkers;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_LayerVsBox2D(benchmark::State& state, Stage::Kind kind) {
    Stage stage(kind, static_cast<int>(state.range(0)));
    if (!stage.fault.empty()) {
        state.SkipWithError(stage.fault.c_str());
        return;
    }
    RawCopy raw(stage);
    if (!raw.fault.empty()) {
        state.SkipWithError(raw.fault.c_str());
        return;
    }
    engine::Physics2DWorld& physics = stage.Physics();
    long step = 0;
    for (; step < WARM_UP; ++step) {
        stage.Move(step);
        physics.OnPhysicsStep(stage.World(), FRAME);
        raw.Step(step);
    }
    double layerTotal = 0, rawTotal = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        stage.Move(step);
        const size_t before = Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        physics.OnPhysicsStep(stage.World(), FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;
        raw.Step(step);
        const auto t2 = std::chrono::steady_clock::now();
        ++step;
        layerTotal += Seconds(t1 - t0);
        rawTotal += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTotal / steps * 1e6;
    state.counters["ratio"] = layerTotal / rawTotal;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["contact_pairs"] = static_cast<double>(physics.ContactPairCount());
}

// The room after its warm-up, for the queries.
std::unique_ptr<Stage> SettledRoom(benchmark::State& state) {
    auto stage = std::make_unique<Stage>(Stage::Kind::FALLING, static_cast<int>(state.range(0)));
    for (long step = 0; step < WARM_UP; ++step) {
        stage->Move(step);
        stage->World().Tick(FRAME);
    }
    return stage;
}

// A character's look-ahead across the room (nearest hit), nothing moved since the ray before.
void BM_RaycastNearest(benchmark::State& state) {
    auto room = SettledRoom(state);
    int hits = 0;
    float y = 0.5f;
    for (auto _ : state) {
        y = y > 20 ? 0.5f : y + 0.37f;
        hits += engine::Physics2D::Raycast(room->World(), {-11.4f, y}, {1, 0}, 10).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}

// A pin's blocking ray across the room (every hit, sorted).
void BM_RaycastAll(benchmark::State& state) {
    auto room = SettledRoom(state);
    size_t hits = 0;
    float y = 0.5f;
    for (auto _ : state) {
        y = y > 20 ? 0.5f : y + 0.37f;
        hits += engine::Physics2D::RaycastAll(room->World(), {-11.4f, y}, {1, 0}, 23).size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// Destroying the room of state.range(0) bodies after it settled, milliseconds.
void BM_Teardown(benchmark::State& state) {
    size_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = SettledRoom(state);
        pairs = stage->Physics().ContactPairCount();
        state.ResumeTiming();
        stage.reset();
    }
    state.counters["contact_pairs"] = static_cast<double>(pairs);
}

}  // namespace Physics2DBench

using Physics2DBench::BM_LayerVsBox2D;
using Physics2DBench::Stage;
BENCHMARK_CAPTURE(BM_LayerVsBox2D, SampleLevel, Stage::Kind::SAMPLE_LEVEL)
    ->DenseRange(1, 3)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayerVsBox2D, FallingBodies, Stage::Kind::FALLING)
    ->Arg(500)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayerVsBox2D, Tower, Stage::Kind::TOWER)
    ->Arg(Physics2DBench::TOWER_CHARACTERS)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Physics2DBench::BM_RaycastNearest)->Arg(500)->Arg(2000);
BENCHMARK(Physics2DBench::BM_RaycastAll)->Arg(500)->Arg(2000);
BENCHMARK(Physics2DBench::BM_Teardown)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);
