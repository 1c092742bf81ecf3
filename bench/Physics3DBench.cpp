// The 3D physics layer against raw Bullet: 100, 500 and 2,000 boxes and balls dropped in a heap on a
// static floor, stepped through Physics3DWorld::OnPhysicsStep (bodies synced from their nodes, poses
// written back, contacts gathered and delivered) and through a bare Bullet world built the same way
// (same shapes, masses, friction, damping, gravity, 0.02 s step, solver and broadphase), one step of
// each in turn, so both sides meet the same heap at every step. Both first step WARM_UP times untimed,
// so the heap has fallen and piled (the 100 bodies, one layer of them, are asleep by then).
//
// Scenes: "Heap", where nobody listens to contacts, and "Listening", where one body in ten has a
// component hearing its collisions; there the raw side reads the manifolds of those bodies after each
// step, as a raw user who wants contacts must.
//
// Reported: the layer's time per step; raw_us, Bullet's; ratio, the layer's total over Bullet's in that
// one run; allocs_per_step, operator new calls inside the layer's timed steps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"

namespace Physics3DBench {

constexpr float STEP = 0.02f;
constexpr int WARM_UP = 150;
constexpr int MEASURED = 300;
constexpr int LISTENER_EVERY = 10;

// Where body i starts: 10 a row, rows stacked 1.2 apart, every other one a ball.
glm::vec3 Start(int i) { return {(i % 10) * 1.2f - 5.4f, 1.0f + (i / 100) * 1.2f, ((i / 10) % 10) * 1.2f - 5.4f}; }
bool IsBall(int i) { return i % 2 != 0; }
bool Listens(bool listening, int i) { return listening && i % LISTENER_EVERY == 0; }

// Hears a body's collisions, as a level's listener would.
class CollisionCounter : public engine::Component {
public:
    long heard = 0;
    void OnCollisionEnter3D(const engine::Collision3D&) override { ++heard; }
    void OnCollisionStay3D(const engine::Collision3D&) override { ++heard; }
    void OnCollisionExit3D(const engine::Collision3D&) override { ++heard; }
};

class LayerHeap {
public:
    LayerHeap(int count, bool listening)
        : scene(world.CreateScene("Level")), physics(engine::Physics3DWorld::Of(world)) {
        engine::Node* floor = scene->CreateNode("Floor");
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider3D>()->SetSize({100, 1, 100});
        for (int i = 0; i < count; ++i) {
            engine::Node* n = scene->CreateNode("Body");
            n->SetPosition(Start(i));
            n->AddComponent<engine::Rigidbody3D>();
            if (IsBall(i)) n->AddComponent<engine::SphereCollider3D>()->SetRadius(0.5f);
            else n->AddComponent<engine::BoxCollider3D>();
            if (Listens(listening, i)) n->AddComponent<CollisionCounter>();
        }
    }
    void Step() { physics.OnPhysicsStep(world, STEP); }

    engine::World world;
    engine::Scene* scene;
    engine::Physics3DWorld& physics;
};

class RawHeap {
public:
    RawHeap(int count, bool listening)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), box({0.5f, 0.5f, 0.5f}),
          ball(0.5f), floorShape({50, 0.5f, 50}) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        Add(floorShape, 0, {0, -0.5f, 0}, false);
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = Start(i);
            Add(IsBall(i) ? static_cast<btCollisionShape&>(ball) : box, 1, {p.x, p.y, p.z}, Listens(listening, i));
        }
        this->listening = listening;
    }
    ~RawHeap() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() {
        world.stepSimulation(STEP, 0, STEP);
        if (listening) ReadContacts();
    }

    long heard = 0;

private:
    void Add(btCollisionShape& shape, float mass, const btVector3& at, bool listens) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.5f;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setUserIndex(listens ? 1 : 0);
        world.addRigidBody(bodies.back().get());
    }
    // What a raw user does to hear the listening bodies' contacts: the touching manifolds of those bodies.
    void ReadContacts() {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            if (m->getBody0()->getUserIndex() == 0 && m->getBody1()->getUserIndex() == 0) continue;
            float impulse = 0;
            for (int p = 0; p < m->getNumContacts(); ++p) impulse += m->getContactPoint(p).getAppliedImpulse();
            heard += impulse >= 0;
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape box;
    btSphereShape ball;
    btBoxShape floorShape;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    bool listening = false;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_Physics3D_LayerVsBullet(benchmark::State& state, bool listening) {
    const int count = static_cast<int>(state.range(0));
    LayerHeap layer(count, listening);
    RawHeap raw(count, listening);
    for (int i = 0; i < WARM_UP; ++i) {
        layer.Step();
        raw.Step();
    }
    double layerTotal = 0, rawTotal = 0;
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        layer.Step();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;
        raw.Step();
        const auto t2 = std::chrono::steady_clock::now();
        layerTotal += Seconds(t1 - t0);
        rawTotal += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    benchmark::DoNotOptimize(raw.heard);
    const double steps = static_cast<double>(state.iterations());
    state.counters["raw_us"] = rawTotal / steps * 1e6;
    state.counters["ratio"] = layerTotal / rawTotal;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
}

}  // namespace Physics3DBench

using Physics3DBench::BM_Physics3D_LayerVsBullet;
BENCHMARK_CAPTURE(BM_Physics3D_LayerVsBullet, Heap, false)
    ->Arg(100)->Arg(500)->Arg(2000)->Iterations(Physics3DBench::MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Physics3D_LayerVsBullet, Listening, true)
    ->Arg(100)->Arg(500)->Arg(2000)->Iterations(Physics3DBench::MEASURED)->UseManualTime()->Unit(benchmark::kMicrosecond);
