// A pull-the-pin level headless with 50, 200 or 1,000 walking characters: floors of ground blocks and
// pins laid end to end, stacked in a tower, each floor walled at both ends and carrying up to 50 main
// characters built from the level templates, all registered with a pull-the-pin Game. Each iteration
// of BM_PullPinFrame is one frame of 0.02 s: one physics step with its contacts plus the game logic
// (pins, characters' walking, wall turns and fall checks); "fps" is frames per second of wall time.
// BM_PinBlockingTest and BM_CharacterLookAhead time one pin's blocking ray test and one character's
// look-ahead to both sides in the same scenes; BM_CharacterStepAndLookAhead moves the character first.
#include <benchmark/benchmark.h>

#include <memory>

#include "PullPinTower.h"

namespace PullPinBench {

// The tower after 50 frames (settled and walking), or null with the benchmark skipped.
std::unique_ptr<Tower> Settled(benchmark::State& state) {
    auto tower = std::make_unique<Tower>(static_cast<int>(state.range(0)));
    if (!tower->fault.empty()) {
        state.SkipWithError(tower->fault.c_str());
        return nullptr;
    }
    for (int i = 0; i < 50; ++i) tower->Frame();
    return tower;
}

void BM_PullPinFrame(benchmark::State& state) {
    auto tower = Settled(state);
    if (!tower) return;
    for (auto _ : state) tower->Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(tower->game->gameItems.size());
    state.counters["walking"] = static_cast<double>(tower->Walking());
}

void BM_PinBlockingTest(benchmark::State& state) {
    auto tower = Settled(state);
    PullThePinGame::Pin* pin = tower ? tower->SomePin() : nullptr;
    if (!pin) return;
    int blocked = 0;
    for (auto _ : state) blocked += pin->HasBlockedTarget();
    benchmark::DoNotOptimize(blocked);
    state.SetItemsProcessed(state.iterations());
}

void BM_CharacterLookAhead(benchmark::State& state) {
    auto tower = Settled(state);
    PullThePinGame::Character* walker = tower ? tower->SomeCharacter() : nullptr;
    if (!walker) return;
    for (auto _ : state) walker->ForceRayCastBothSide();
    state.SetItemsProcessed(state.iterations());
}

// A character's walking step (its node moves), then its look-ahead: the rays must see it where it now is.
void BM_CharacterStepAndLookAhead(benchmark::State& state) {
    auto tower = Settled(state);
    PullThePinGame::Character* walker = tower ? tower->SomeCharacter() : nullptr;
    if (!walker) return;
    float step = 0.02f;
    for (auto _ : state) {
        walker->GetNode()->Translate({step, 0, 0});
        step = -step;
        walker->ForceRayCastBothSide();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace PullPinBench

BENCHMARK(PullPinBench::BM_PullPinFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PullPinBench::BM_PinBlockingTest)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(PullPinBench::BM_CharacterLookAhead)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(PullPinBench::BM_CharacterStepAndLookAhead)->Arg(50)->Arg(200)->Arg(1000);
