// The 2D physics layer headless on a pull-the-pin sized scene: a walled room, kinematic pins with
// triggers sliding back and forth, and 50, 200 or 1,000 dynamic balls and crates piled on them. Each
// iteration is one frame of 0.02 s (one physics step with its contact delivery); "fps" is frames per
// second of wall time. The ray cases cast the characters' look-ahead rays (nearest hit) and the pins'
// blocking rays (all hits) across the same scenes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"

namespace Physics2DBench {

constexpr float FRAME = 0.02f;
constexpr int PINS = 6;

class Room {
public:
    explicit Room(int bodies) : scene(world.CreateScene("Level")) {
        Wall({0, -0.5f}, {24, 1});
        Wall({-12, 15}, {1, 30});
        Wall({12, 15}, {1, 30});
        for (int i = 0; i < PINS; ++i) {
            engine::Node* pin = scene->CreateNode("Pin");
            pin->SetPosition({-8.0f + i * 3.2f, 4.0f, 0});
            pin->AddComponent<engine::Rigidbody2D>()->bodyType = engine::BodyType2D::KINEMATIC;
            pin->AddComponent<engine::BoxCollider2D>()->size = {2.6f, 0.3f};
            auto* trigger = pin->AddComponent<engine::BoxCollider2D>();
            trigger->size = {2.8f, 0.5f};
            trigger->isTrigger = true;
            pins.push_back(pin);
        }
        const int perRow = 20;
        for (int i = 0; i < bodies; ++i) {
            engine::Node* n = scene->CreateNode("Body");
            n->SetPosition({-10.5f + (i % perRow) * 1.1f, 6.0f + (i / perRow) * 1.1f, 0});
            n->AddComponent<engine::Rigidbody2D>();
            if (i % 2) n->AddComponent<engine::CircleCollider2D>()->radius = 0.45f;
            else n->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        }
    }

    // One frame: the pins slide as if dragged, then the world ticks.
    void Frame() {
        ++frame;
        const float shift = (frame / 50) % 2 ? 0.02f : -0.02f;
        for (engine::Node* pin : pins) {
            const glm::vec3 p = pin->Position();
            pin->GetComponent<engine::Rigidbody2D>()->MovePosition({p.x + shift, p.y});
        }
        world.Tick(FRAME);
    }

    engine::World world;
    engine::Scene* scene;

private:
    void Wall(glm::vec2 at, glm::vec2 size) {
        engine::Node* n = scene->CreateNode("Wall");
        n->SetPosition({at, 0});
        n->AddComponent<engine::BoxCollider2D>()->size = size;
    }

    std::vector<engine::Node*> pins;
    long frame = 0;
};

void BM_PhysicsFrame(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) room.Frame();  // the pile is falling onto the pins
    for (auto _ : state) room.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["contact_pairs"] =
        static_cast<double>(engine::Physics2DWorld::Of(room.world).ContactPairCount());
}

void BM_RaycastNearest(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) room.Frame();
    int hits = 0;
    float y = 0.5f;
    for (auto _ : state) {
        y = y > 20 ? 0.5f : y + 0.37f;
        hits += engine::Physics2D::Raycast(room.world, {-11.4f, y}, {1, 0}, 10).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}

void BM_RaycastAll(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) room.Frame();
    size_t hits = 0;
    float y = 0.5f;
    for (auto _ : state) {
        y = y > 20 ? 0.5f : y + 0.37f;
        hits += engine::Physics2D::RaycastAll(room.world, {-11.4f, y}, {1, 0}, 23).size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits_per_ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

}  // namespace Physics2DBench

BENCHMARK(Physics2DBench::BM_PhysicsFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Physics2DBench::BM_RaycastNearest)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(Physics2DBench::BM_RaycastAll)->Arg(50)->Arg(200)->Arg(1000);
