// The scrubbing game's paint: one brush stamp on a paint canvas (128 and 512 pixels a side, the brush
// a radius of 0.07 of the width, as the scrubbing levels use), and a whole frame of scrubbing on the
// Stencil_1 level: a stamp where the finger is, the world's tick and the frame drawn with the OpenGL
// renderer on Mesa's software GL, which uploads the changed picture; beside it the same frame without
// the stamp (nothing to upload), so the ratio shows what scrubbing adds. Counter: allocs (per stamp or
// per frame), heap allocations after a warm-up (the goal is 0).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/PaintCanvas.h"
#include "engine/scene/SceneManager.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"

namespace PaintBench {

// Where a finger scrubbing to and fro in rows is at step i: a point of the texture.
glm::vec2 Scrub(long i) {
    const float t = static_cast<float>(i % 400) / 400.0f;
    return {0.5f + 0.45f * std::sin(t * 40.0f), 0.05f + 0.9f * t};
}

void BM_BrushStamp(benchmark::State& state) {
    engine::World world;
    engine::Node* node = world.CreateScene("Level")->CreateNode("Surface");
    node->SetActive(false);
    auto* canvas = node->AddComponent<engine::PaintCanvas>();
    canvas->width = canvas->height = static_cast<int>(state.range(0));
    node->SetActive(true);
    engine::PaintBrush brush;
    brush.radius = 0.07f;
    long i = 0;
    canvas->PaintUV(brush, Scrub(i++));  // warm-up
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = Bench::AllocationCount();
        benchmark::DoNotOptimize(canvas->PaintUV(brush, Scrub(i++)));
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BrushStamp)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

void BM_ScrubFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<engine::GlSurface> surface = engine::GlSurface::OpenOffscreen(WIDTH, HEIGHT, error);
    if (!surface) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::MemoryPreferenceStore saves;
    platform::DataFolders folders({}, GAME_DATA_DIR);
    engine::World world;
    world.SetService(&folders);
    world.SetService<platform::PreferenceStore>(&saves);
    world.AddSystem(std::make_unique<engine::Screen>(WIDTH, HEIGHT));
    auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
    engine::Scene* scene = scenes->LoadScene("Stencil_1", &error);
    engine::PaintCanvas* canvas = scene ? scene->FindComponent<engine::PaintCanvas>() : nullptr;
    if (!canvas) {
        state.SkipWithError(error.empty() ? "Stencil_1 has no paint canvas" : error.c_str());
        return;
    }
    engine::GlSceneRenderer renderer;
    const glm::ivec2 size = surface->DrawableSize();
    engine::PaintBrush brush;
    brush.radius = 0.07f;
    long i = 0;
    for (int frame = 0; frame < 3; ++frame) {  // warm-up: pictures, buffers, the canvas's first upload
        canvas->PaintUV(brush, Scrub(i++));
        world.Tick(1.0f / 60);
        renderer.Draw(world, size);
    }
    glFinish();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = Bench::AllocationCount();
        if (state.range(0) != 0) canvas->PaintUV(brush, Scrub(i++));
        world.Tick(1.0f / 60);
        renderer.Draw(world, size);
        allocations += Bench::AllocationCount() - before;
        glFinish();
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// 1: a stamp each frame; 0: the frame alone.
BENCHMARK(BM_ScrubFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace PaintBench
