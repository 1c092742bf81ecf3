// The item tick every mini-game runs each frame: Game::UpdateGame over 10, 1,000 and 100,000 items,
// with and without items deleting themselves. The tick must not touch the heap once the level has
// settled, so every case reports the heap allocations made inside the tick (allocs_per_tick, from
// the counting operator new in AllocationCounter.cpp); it must read 0.
#include <benchmark/benchmark.h>

#include "framework/game/Game.h"

#include "AllocationCounter.h"

namespace ItemBench {

class GameItem;
class Game : public BaseGame::Game<Game, GameItem> {};
class GameItem : public BaseGame::GameItem<Game, GameItem> {};

// Moves a little every tick; with a lifetime, deletes itself after that many ticks.
class Mortal : public GameItem {
public:
    int age = 0;
    int lifetime = 0;  // ticks; 0 = lives for ever
    float travelled = 0;
    void UpdateGame(float dt) override {
        travelled += dt;
        if (lifetime > 0 && ++age >= lifetime) Delete();
    }
};

constexpr float FRAME = 0.02f;
// Lifetimes of 1,000 ticks, spread evenly over the items: 0.1% of them is replaced every frame (one
// item every 100 frames out of 10).
constexpr int LIFETIME = 1000;

class Level {
public:
    Level(int count, int lifetime) : scene(world.CreateScene("Level")), count(count), lifetime(lifetime) {
        engine::Node* host = scene->CreateNode("Game");
        host->SetActive(false);  // the benchmark alone drives the game's tick
        game = host->AddComponent<Game>();
        for (int i = 0; i < count; ++i) Spawn(static_cast<int>(static_cast<long>(i) * lifetime / count));
        game->BeginGame(false);
    }

    // The rest of a frame, outside the measured tick: the engine destroys the collected items'
    // nodes and the level spawns as many new items.
    void FinishFrame() {
        world.Tick(FRAME);
        while (game->gameItems.size() < static_cast<size_t>(count)) game->AddObject(Spawn(0));
    }

    Game* GetGame() const { return game; }

private:
    Mortal* Spawn(int age) {
        auto* item = scene->CreateNode("Item")->AddComponent<Mortal>();
        item->lifetime = lifetime;
        item->age = age;
        return item;
    }

    engine::World world;
    engine::Scene* scene;
    Game* game = nullptr;
    int count;
    int lifetime;
};

void RunTicks(benchmark::State& state, int lifetime) {
    const int count = static_cast<int>(state.range(0));
    Level level(count, lifetime);
    // Warm-up: every queue and list reaches its working size, which takes one frame with a deletion.
    const int warmUpFrames = LIFETIME / count + 2;
    for (int i = 0; i < warmUpFrames; ++i) {
        level.GetGame()->UpdateGame(FRAME);
        level.FinishFrame();
    }
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = Bench::AllocationCount();
        level.GetGame()->UpdateGame(FRAME);
        allocations += Bench::AllocationCount() - before;
        if (lifetime > 0) {
            state.PauseTiming();
            level.FinishFrame();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_ItemTickSteady(benchmark::State& state) { RunTicks(state, 0); }
void BM_ItemTickWithReplacedItems(benchmark::State& state) { RunTicks(state, LIFETIME); }

}  // namespace ItemBench

BENCHMARK(ItemBench::BM_ItemTickSteady)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(ItemBench::BM_ItemTickWithReplacedItems)->Arg(10)->Arg(1000)->Arg(100000);

// game_bench has no main of its own yet; this is it until the build links the library's.
