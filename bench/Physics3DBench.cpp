// The 3D physics layer against raw Bullet: 100, 500 and 2,000 boxes and balls dropped in a heap on a
// static floor, stepped through Physics3DWorld (bodies synced from their nodes, poses written back,
// contacts gathered) and through a bare Bullet world built the same way (same shapes, masses, friction,
// damping, gravity, 0.02 s step, solver and broadphase), in one run. Both sides first step 150 times so
// the heap is falling and piling, then step the same fixed number of times. "allocs_per_step" counts
// heap allocations inside the measured steps; ratio = layer time / raw time, read from the two rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"

namespace Physics3DBench {

constexpr float STEP = 0.02f;
constexpr int WARM_UP = 150;
constexpr int MEASURED = 200;

// Where body i starts: 10 a row, rows stacked 1.2 apart, every other one a ball.
glm::vec3 Start(int i) { return {(i % 10) * 1.2f - 5.4f, 1.0f + (i / 100) * 1.2f, ((i / 10) % 10) * 1.2f - 5.4f}; }
bool IsBall(int i) { return i % 2 != 0; }

class LayerHeap {
public:
    explicit LayerHeap(int count) : scene(world.CreateScene("Level")), physics(engine::Physics3DWorld::Of(world)) {
        engine::Node* floor = scene->CreateNode("Floor");
        floor->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider3D>()->SetSize({100, 1, 100});
        for (int i = 0; i < count; ++i) {
            engine::Node* n = scene->CreateNode("Body");
            n->SetPosition(Start(i));
            n->AddComponent<engine::Rigidbody3D>();
            if (IsBall(i)) n->AddComponent<engine::SphereCollider3D>()->SetRadius(0.5f);
            else n->AddComponent<engine::BoxCollider3D>();
        }
    }
    void Step() { physics.OnPhysicsStep(world, STEP); }

    engine::World world;
    engine::Scene* scene;
    engine::Physics3DWorld& physics;
};

class RawHeap {
public:
    explicit RawHeap(int count)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration), box({0.5f, 0.5f, 0.5f}),
          ball(0.5f), floorShape({50, 0.5f, 50}) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        Add(floorShape, 0, {0, -0.5f, 0});
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = Start(i);
            Add(IsBall(i) ? static_cast<btCollisionShape&>(ball) : box, 1, {p.x, p.y, p.z});
        }
    }
    ~RawHeap() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void Step() { world.stepSimulation(STEP, 0, STEP); }

private:
    void Add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.5f;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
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
};

template <class Heap>
void Steps(benchmark::State& state) {
    Heap heap(static_cast<int>(state.range(0)));
    for (int i = 0; i < WARM_UP; ++i) heap.Step();
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) heap.Step();
    state.counters["allocs_per_step"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_Physics3D_Layer(benchmark::State& state) { Steps<LayerHeap>(state); }
void BM_Physics3D_RawBullet(benchmark::State& state) { Steps<RawHeap>(state); }

BENCHMARK(BM_Physics3D_Layer)->Arg(100)->Arg(500)->Arg(2000)->Iterations(MEASURED)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Physics3D_RawBullet)->Arg(100)->Arg(500)->Arg(2000)->Iterations(MEASURED)->Unit(benchmark::kMicrosecond);

}  // namespace Physics3DBench
