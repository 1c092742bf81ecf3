// Tracking's costs on the main thread: queuing one event, and saving and loading a full queue of
// 3,000 events ("tracking.bin").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/storage/DataFolders.h"
#include "services/tracking/TrackingManager.h"
#include "shell/persistence/SaveFiles.h"

namespace {

using Tarvex::SDK::TrackingEventList;
using Tarvex::SDK::TrackingManager;

// A scratch private folder lent to the worlds of one benchmark.
struct BenchFolder {
    BenchFolder() : path(std::filesystem::temp_directory_path() / "flushgame-tracking-bench"), folders(path) {
        std::filesystem::create_directories(path);
        world.SetService(&folders);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
    platform::DataFolders folders;
    engine::World world;  // for the file helpers; the tracking rounds make their own
};

TrackingEventList FullQueue() {
    TrackingEventList list;
    for (int i = 0; i < static_cast<int>(TrackingManager::MAX_QUEUE); ++i)
        list.events.push_back({"completed_level_" + std::to_string(i), "Level_" + std::to_string(i % 17),
                               1'700'000'000'000 + i, "5b0c3f3e-8d7a-4c57-9a43-0f2c1d9b7e61", "cfg-12", "1.2-7", ""});
    return list;
}

// Events are queued while no user id is known, so nothing is posted; each round starts with an
// empty queue so the cost is the normal one, not the full queue's drop.
void BM_SendEvent(benchmark::State& state) {
    BenchFolder folder;
    constexpr int EVENTS_PER_ROUND = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->SetService(&folder.folders);
        auto* tracking = world->CreateScene("App")->CreateNode("Tracking")->AddComponent<TrackingManager>();
        state.ResumeTiming();
        for (int i = 0; i < EVENTS_PER_ROUND; ++i) tracking->SendEvent("level_attempts_12", "Level_3", "4");
        state.PauseTiming();
        world.reset();
        Tarvex::Utils::DeleteSaveFile(&folder.world, TrackingManager::TRACKING_SAVE);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * EVENTS_PER_ROUND);
}
BENCHMARK(BM_SendEvent)->Unit(benchmark::kMicrosecond);

void BM_SaveQueue3000(benchmark::State& state) {
    BenchFolder folder;
    const TrackingEventList list = FullQueue();
    for (auto _ : state) benchmark::DoNotOptimize(Tarvex::Utils::SaveFile(&folder.world, &list, TrackingManager::TRACKING_SAVE));
}
BENCHMARK(BM_SaveQueue3000)->Unit(benchmark::kMillisecond);

void BM_LoadQueue3000(benchmark::State& state) {
    BenchFolder folder;
    const TrackingEventList list = FullQueue();
    Tarvex::Utils::SaveFile(&folder.world, &list, TrackingManager::TRACKING_SAVE);
    for (auto _ : state) {
        auto loaded = Tarvex::Utils::LoadFile<TrackingEventList>(&folder.world, TrackingManager::TRACKING_SAVE);
        benchmark::DoNotOptimize(loaded.value->events.size());
    }
}
BENCHMARK(BM_LoadQueue3000)->Unit(benchmark::kMillisecond);

}  // namespace
