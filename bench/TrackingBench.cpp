// Tracking's costs on the main thread: queuing one event (with and without the journal appending it
// to "tracking.bin"), and reading and rewriting the file of a full queue of 3,000 events.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolders.h"
#include "services/tracking/TrackingJournal.h"
#include "services/tracking/TrackingManager.h"

namespace {

using Tarvex::SDK::TrackingJournal;
using Tarvex::SDK::TrackingManager;

struct BenchFolder {
    BenchFolder() : path(std::filesystem::temp_directory_path() / "flushgame-tracking-bench") {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path File() const { return path / TrackingManager::TRACKING_SAVE; }
    std::filesystem::path path;
};

TrackingJournal::Queue FullQueue() {
    TrackingJournal::Queue queue;
    for (int i = 0; i < static_cast<int>(TrackingManager::MAX_QUEUE); ++i)
        queue.push_back({"completed_level_" + std::to_string(i), "Level_" + std::to_string(i % 17),
                         1'700'000'000'000 + i, "5b0c3f3e-8d7a-4c57-9a43-0f2c1d9b7e61", "cfg-12", "1.2-7", ""});
    return queue;
}

// The journal form of a full queue, with one removal line at the end: what a run leaves when it
// stopped right after a batch, and what the next start rewrites.
std::string StoredQueue(const BenchFolder& folder) {
    TrackingJournal::Queue queue;
    TrackingJournal journal;
    journal.Open(folder.File(), queue);
    for (const auto& event : FullQueue()) {
        queue.push_back(event);
        journal.Added(queue);
    }
    queue.pop_front();
    journal.Removed(0, 1, queue);
    std::string bytes;
    platform::ReadFileBytes(folder.File(), bytes, nullptr);
    return bytes;
}

// Events are queued while no user id is known, so nothing is posted; each round starts with an
// empty queue so the cost is the normal one, not the full queue's drop. Argument 1: the world has a
// private folder, so each event is appended to the file before SendEvent returns; 0: memory only.
void BM_SendEvent(benchmark::State& state) {
    BenchFolder folder;
    constexpr int EVENTS_PER_ROUND = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        platform::DataFolders folders(folder.path, GAME_DATA_DIR);
        if (state.range(0)) world->SetService(&folders);
        auto* tracking = world->CreateScene("App")->CreateNode("Tracking")->AddComponent<TrackingManager>();
        state.ResumeTiming();
        for (int i = 0; i < EVENTS_PER_ROUND; ++i) tracking->SendEvent("level_attempts_12", "Level_3", "4");
        state.PauseTiming();
        world.reset();
        std::filesystem::remove(folder.File());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * EVENTS_PER_ROUND);
}
BENCHMARK(BM_SendEvent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadQueue3000(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes = StoredQueue(folder);
    for (auto _ : state) benchmark::DoNotOptimize(TrackingJournal::Read(bytes).events.size());
}
BENCHMARK(BM_ReadQueue3000)->Unit(benchmark::kMillisecond);

// Open of a file that is not in its shortest form: read, then rewritten whole (atomically, synced).
void BM_OpenAndRewriteQueue3000(benchmark::State& state) {
    BenchFolder folder;
    const std::string bytes = StoredQueue(folder);
    for (auto _ : state) {
        state.PauseTiming();
        platform::WriteFileAtomic(folder.File(), bytes, nullptr);
        TrackingJournal journal;
        TrackingJournal::Queue queue;
        state.ResumeTiming();
        journal.Open(folder.File(), queue);
        benchmark::DoNotOptimize(queue.size());
    }
}
BENCHMARK(BM_OpenAndRewriteQueue3000)->Unit(benchmark::kMillisecond);

}  // namespace
