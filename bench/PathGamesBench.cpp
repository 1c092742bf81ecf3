// The harder level of each game on paths headless, as the launcher plays it: its bot plays, the game
// logic, the ribbon and the 3D physics run each frame of 1/60 s (ToiletRoll_2: three roads and the
// ribbon at its full length; Race_2: four runners and a track of obstacles; Park_2; Dive_2). Each
// iteration is one frame, timed on its own; a level that ends is loaded again and warmed up outside the
// timing. Counters: the median and 99th percentile frame cost in milliseconds and as a
// share of a 16.7 ms frame, and heap allocations per frame after the warm-up, all of them and those
// the bot's own finger scripts make (the game's share is the difference).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FrameTimes.h"
#include "LevelWorld.h"
#include "engine/core/Scene.h"
#include "framework/game/BaseGame.h"
#include "framework/game/LevelBots.h"

namespace PathGamesBench {

constexpr float FRAME = 1.0f / 60;
constexpr int WARM_UP = 180;  // 3 s: a ribbon is at its full length

// Counts what the bot allocates in its part of the frame.
class CountedBot : public engine::WorldSystem {
public:
    explicit CountedBot(std::unique_ptr<engine::WorldSystem> bot) : bot(std::move(bot)) {}
    void OnFrameBegin(engine::World& world) override {
        const size_t before = Bench::AllocationCount();
        bot->OnFrameBegin(world);
        allocations += Bench::AllocationCount() - before;
    }
    size_t allocations = 0;

private:
    std::unique_ptr<engine::WorldSystem> bot;
};

class Play {
public:
    explicit Play(const char* levelName) {
        engine::Scene* level = Bench::LoadLevel(world, levelName, fault);
        game = level ? level->FindComponent<BaseGame::BaseGame>() : nullptr;
        if (!game) return;
        world.Tick(FRAME);
        game->BeginGame(false);
        auto made = BaseGame::LevelBots::Make(world, *game, levelName, fault);
        if (!made) return;
        bot = world.AddSystem(std::make_unique<CountedBot>(std::move(made)));
        for (int i = 0; i < WARM_UP && !game->HasEnd(); ++i) world.Tick(FRAME);
        bot->allocations = 0;
    }
    bool Ready() const { return game && bot && !game->HasEnd(); }

    engine::World world;
    BaseGame::BaseGame* game = nullptr;
    CountedBot* bot = nullptr;
    std::string fault;
};

void BM_LevelFrame(benchmark::State& state, const char* levelName) {
    auto play = std::make_unique<Play>(levelName);
    if (!play->Ready()) {
        state.SkipWithError((std::string(levelName) + " did not start: " + play->fault).c_str());
        return;
    }
    std::vector<double> costs;
    costs.reserve(1 << 16);
    size_t allocations = 0, botAllocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        if (!play->Ready()) {
            state.PauseTiming();
            botAllocations += play->bot->allocations;
            if (!play->game->HasWon()) state.SkipWithError("the bot lost the level");
            play = std::make_unique<Play>(levelName);
            state.ResumeTiming();
        }
        const size_t before = Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        play->world.Tick(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        const size_t made = Bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
        costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    botAllocations += play->bot->allocations;
    const double frames = static_cast<double>(costs.size());
    const double median = Bench::Quantile(costs, 0.5), p99 = Bench::Quantile(costs, 0.99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_share"] = median / Bench::FRAME_BUDGET_MS;
    state.counters["p99_share"] = p99 / Bench::FRAME_BUDGET_MS;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Events (a leap, a new diver) allocate; a frame of steady play should not.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    state.counters["bot_allocs_per_frame"] = static_cast<double>(botAllocations) / frames;
}

}  // namespace PathGamesBench

using PathGamesBench::BM_LevelFrame;
BENCHMARK_CAPTURE(BM_LevelFrame, ToiletRoll_2, "ToiletRoll_2")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Race_2, "Race_2")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Park_2, "Park_2")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK_CAPTURE(BM_LevelFrame, Dive_2, "Dive_2")->Unit(benchmark::kMicrosecond)->Iterations(3000);
