// Shipped mini-game levels headless, set up as the launcher sets them up and played by their
// registered bot from the loading to the win, each frame of 1/60 s timed on its own: the two fill-up
// levels (FillUp_2 is the fuller one: two foam kinds and a last box of 100 pieces) and the second level
// of the pee, poop-jet stairs, dog walk and bird poop games. Counters, as shares of a 16.7 ms frame:
// "median" and "p99" over the whole play; for the fill-up levels "full_median" and "full_p99" over the
// frames while the current box holds at least 90 pieces (the level at its fullest) and "bodies", the
// most foam pieces in play at once; "allocs_per_frame" the heap allocations per frame after the first
// second (goal 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameTimes.h"
#include "LevelWorld.h"
#include "engine/core/Scene.h"
#include "framework/game/BaseGame.h"
#include "framework/game/LevelBots.h"
#include "games/fillup/Box.h"
#include "games/fillup/Game.h"

namespace MiniGamePlayBench {

constexpr float FRAME = 1.0f / 60;
constexpr int WARM_UP_FRAMES = 60;
constexpr int FULL = 90;

double Share(std::vector<double>& frameMs, double quantile) {
    return Bench::Quantile(frameMs, quantile) / Bench::FRAME_BUDGET_MS;
}

// Foam pieces in play, and whether the current box is at its fullest; zero and false for other games.
struct FillUpLook {
    int bodies = 0;
    bool full = false;
};
FillUpLook LookAt(const BaseGame::BaseGame& game) {
    FillUpLook look;
    const auto* fillUp = dynamic_cast<const FillUpGame::Game*>(&game);
    if (!fillUp) return look;
    for (const Helpers::NodePool& pool : fillUp->foamPools)
        for (const engine::Ref<engine::Node>& piece : pool.activeGroup) look.bodies += piece && piece->ActiveInHierarchy();
    const FillUpGame::Box* box = fillUp->currentBox.Get();
    look.full = box && box->foamCount >= FULL;
    return look;
}

void BM_LevelPlay(benchmark::State& state, const char* levelName) {
    std::vector<double> all, full;
    all.reserve(4000);
    full.reserve(4000);
    size_t allocations = 0;
    long countedFrames = 0;
    int bodies = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        std::string error;
        engine::Scene* level = Bench::LoadLevel(world, levelName, error);
        auto* game = level ? level->FindComponent<BaseGame::BaseGame>() : nullptr;
        if (!game) {
            state.SkipWithError(error.empty() ? "the level has no game" : error.c_str());
            return;
        }
        world.Tick(FRAME);
        game->BeginGame(false);
        std::unique_ptr<engine::WorldSystem> bot = BaseGame::LevelBots::Make(world, *game, levelName, error);
        if (!bot) {
            state.SkipWithError(error.c_str());
            return;
        }
        world.AddSystem(std::move(bot));
        state.ResumeTiming();
        for (int frame = 0; frame < 3600 && !game->HasEnd(); ++frame) {
            const size_t before = Bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            world.Tick(FRAME);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const size_t made = Bench::AllocationCount() - before;
            if (frame < WARM_UP_FRAMES) continue;
            all.push_back(ms);
            allocations += made;
            ++countedFrames;
            const FillUpLook look = LookAt(*game);
            if (look.full) full.push_back(ms);
            bodies = std::max(bodies, look.bodies);
        }
        won = won && game->HasWon();
    }
    if (!won) state.SkipWithError("the bot did not win");
    state.counters["median"] = Share(all, 0.5);
    state.counters["p99"] = Share(all, 0.99);
    if (!full.empty()) {
        state.counters["full_median"] = Share(full, 0.5);
        state.counters["full_p99"] = Share(full, 0.99);
        state.counters["full_frames"] = static_cast<double>(full.size()) / static_cast<double>(state.iterations());
    }
    if (bodies > 0) state.counters["bodies"] = bodies;
    state.counters["allocs_per_frame"] =
        countedFrames ? static_cast<double>(allocations) / static_cast<double>(countedFrames) : 0.0;
}

}  // namespace MiniGamePlayBench

using MiniGamePlayBench::BM_LevelPlay;

BENCHMARK_CAPTURE(BM_LevelPlay, FillUp_1, "FillUp_1")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, FillUp_2, "FillUp_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, Pee_2, "Pee_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, PoopJet_2, "PoopJet_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, DogWalk_2, "DogWalk_2")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, BirdPoop_2, "BirdPoop_2")->Iterations(3)->Unit(benchmark::kMillisecond);
