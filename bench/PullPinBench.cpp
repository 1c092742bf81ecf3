// A pull-the-pin level headless with 50, 200 or 1,000 walking characters: floors of ground blocks and
// pins laid end to end, stacked in a tower, each floor walled at both ends and carrying up to 50 main
// characters built from the level templates, all registered with a pull-the-pin Game. Each iteration
// of BM_PullPinFrame is one frame of 0.02 s: one physics step with its contacts plus the game logic
// (pins, characters' walking, wall turns and fall checks); "fps" is frames per second of wall time.
// BM_PinBlockingTest and BM_CharacterLookAhead time one pin's blocking ray test and one character's
// look-ahead to both sides in the same scenes; BM_CharacterStepAndLookAhead moves the character first.
//
// Liquids: BM_PullPinDrops is one frame of a tank holding 100, 300 or 1,000 water drops poured by a
// LiquidSpawner from the level's drop template and settled, with a hero walking on a floor beside
// it; BM_PullPinLevelPlay plays a shipped level from its loading to its end with its bot solution
// (PullPin10: 100 water drops poured onto 70 lava drops), "fps" being that play's frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LevelWorld.h"
#include "PullPinTower.h"
#include "games/pullpin/bot/LevelBot.h"
#include "games/pullpin/water2d/LiquidSpawner.h"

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

// A tank 6 units wide, walled and floored from the level templates, that a LiquidSpawner fills with
// water drops; a hero walks on a floor of his own beside it so the game logic runs as in a level.
class Tank {
public:
    explicit Tank(int drops) {
        world.AddSystem(std::make_unique<engine::AssetStore>(GAME_DATA_DIR));
        engine::Scene* scene = world.CreateScene("PullPinDrops");
        engine::Node* rules = scene->CreateNode("Game");
        engine::Node* level = scene->CreateNode("Level");
        engine::Node* charactersParent = scene->CreateNode("Characters");
        game = rules->AddComponent<PullThePinGame::Game>();
        game->charactersParent = charactersParent;
        game->pinsParent = scene->CreateNode("Pins");
        game->autoCheckLose = false;
        Place("Templates/PullPin/Ground", level, {0, -0.5f}, {6.5f, 1});
        Place("Templates/PullPin/Wall", level, {-3.25f, 4}, {0.5f, 9});
        Place("Templates/PullPin/Wall", level, {3.25f, 4}, {0.5f, 9});
        Place("Templates/PullPin/Ground", level, {10, -0.5f}, {6, 1});
        Place("Templates/PullPin/Zombie", charactersParent, {10, 0.495f}, {0, 0});
        engine::Node* tap = level->CreateChild("Water");
        tap->SetPosition({0, 8, 0});
        spawner = tap->AddComponent<PullThePinGame::Water2D::LiquidSpawner>();
        spawner->dropTemplate = world.GetSystem<engine::AssetStore>()->Load<engine::NodeTemplate>(
            "Templates/PullPin/WaterDrop", &fault);
        spawner->DropCount = drops;
        spawner->spawnWidth = 5.5f;
        world.Tick(FRAME);
        game->BeginGame(false);
    }

    void Frame() { world.Tick(FRAME); }
    // Drops in the tank now, none of them lost.
    int Drops() const { return spawner->spawnedCount - spawner->itemDeadCount; }

    engine::World world;
    PullThePinGame::Game* game = nullptr;
    PullThePinGame::Water2D::LiquidSpawner* spawner = nullptr;
    std::string fault;

private:
    void Place(const std::string& path, engine::Node* parent, glm::vec2 at, glm::vec2 size) {
        std::string error;
        engine::Node* node = engine::Instantiate(world, path, parent, &error);
        if (!node) {
            if (fault.empty()) fault = error;
            return;
        }
        node->SetPosition({at, 0});
        if (auto* box = node->GetComponent<engine::BoxCollider2D>(); box && size.x > 0) box->size = size;
    }
};

void BM_PullPinDrops(benchmark::State& state) {
    Tank tank(static_cast<int>(state.range(0)));
    if (!tank.fault.empty()) {
        state.SkipWithError(tank.fault.c_str());
        return;
    }
    // Poured one a frame, then two seconds to settle.
    for (int64_t i = 0; i < state.range(0) + 100; ++i) tank.Frame();
    for (auto _ : state) tank.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drops"] = tank.Drops();
}

// The launcher's systems, the level loaded and begun, its bot solution played to the level's end.
void BM_PullPinLevelPlay(benchmark::State& state, const char* levelName) {
    constexpr float LEVEL_FRAME = 1.0f / 60;
    long frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        std::string error;
        engine::Scene* level = Bench::LoadLevel(world, levelName, error);
        auto* game = level ? level->FindComponent<PullThePinGame::Game>() : nullptr;
        const PullThePinGame::BotSolution* solution =
            game ? PullThePinGame::LevelBot::FindSolution(world, levelName, error) : nullptr;
        if (!solution) {
            state.SkipWithError(error.c_str());
            return;
        }
        world.Tick(LEVEL_FRAME);
        game->BeginGame(false);
        world.AddSystem(std::make_unique<PullThePinGame::LevelBot>(levelName, solution->steps));
        state.ResumeTiming();
        for (int i = 0; i < 1800 && !game->HasEnd(); ++i, ++frames) world.Tick(LEVEL_FRAME);
        won = won && game->HasWon();
    }
    if (!won) state.SkipWithError("the solution did not win");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void BM_PullPin10Play(benchmark::State& state) { BM_PullPinLevelPlay(state, "PullPin10"); }

}  // namespace PullPinBench

BENCHMARK(PullPinBench::BM_PullPinFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PullPinBench::BM_PinBlockingTest)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(PullPinBench::BM_CharacterLookAhead)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(PullPinBench::BM_CharacterStepAndLookAhead)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(PullPinBench::BM_PullPinDrops)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PullPinBench::BM_PullPin10Play)->Unit(benchmark::kMillisecond);
