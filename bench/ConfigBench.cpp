// Parsing a downloaded remote configuration with a long level list (2,000 levels).
#include <benchmark/benchmark.h>

#include <string>

#include "services/config/GameConfig.h"

namespace {

Tarvex::GameConfig LongConfig() {
    Tarvex::GameConfig config;
    config.cfgId = "bench";
    std::vector<std::string> levels;
    // The running index keeps the names distinct while the middle number repeats every 17: 18
    // gives Level_1_18.
    for (int i = 0; i < 2000; ++i) levels.push_back("Level_" + std::to_string(i % 17) + "_" + std::to_string(i));
    config.levelsData = std::move(levels);
    config.adsFrequencyDef = Tarvex::AdsFrequencyDef{};
    return config;
}

void BM_ParseConfig2000Levels(benchmark::State& state) {
    // Serialised once before the loop, so writing the JSON stays out of the timing.
    const std::string document = LongConfig().ToJson();
    for (auto _ : state) {
        // Fresh objects each pass keep earlier results out of the parse; their construction and
        // destruction are timed too.
        Tarvex::GameConfig config;
        std::string error;
        benchmark::DoNotOptimize(Tarvex::GameConfig::Parse(document, config, error));
        benchmark::DoNotOptimize(config.levelsData->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_ParseConfig2000Levels);

}  // namespace
