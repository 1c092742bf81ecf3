// Drawing one frame of the heaviest pull-the-pin sample level (PullPin03: backdrop, walls, ledge,
// floor, cave pin with its two platforms, latch, hero and girl) at 540x960 on Mesa's software GL
// (SDL's offscreen driver), with the OpenGL scene renderer and, in the same run, with the SDL_Renderer
// path it replaces, on SDL's OpenGL back end over the same driver. The SDL path cannot draw shapes or
// backdrops, so it draws the level the way it looked before them: each shape a flat rectangle. Each iteration draws the frame and
// waits for the driver to finish it. Counters: draw_calls per frame (the GL renderer counts its own;
// for the SDL path, each quad or label it submits is one draw of SDL's OpenGL back end) and
// allocs_per_frame, heap allocations per frame after a warm-up frame (the goal is 0).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "engine/scene/SceneManager.h"
#include "localization/LabelFonts.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"

namespace RenderBench {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
const std::string LEVEL = "PullPin03";

// The level loaded and run for its first frame, as the window shows it when it opens; with texts, a
// canvas of six outlined labels over it, as a results screen has.
class Level {
public:
    explicit Level(bool withTexts) : folders({}, GAME_DATA_DIR) {
        world.SetService(&folders);
        world.SetService<platform::PreferenceStore>(&saves);
        world.AddSystem(std::make_unique<engine::Screen>(WIDTH, HEIGHT));
        scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
        std::string error;
        engine::Scene* scene = scenes->LoadScene(LEVEL, &error);
        if (!scene) this->error = error;
        if (scene && withTexts) {
            engine::Node* canvas = scene->CreateNode("Canvas");
            canvas->AddComponent<engine::Canvas>();
            const char* texts[] = {"LEVEL 12", "Pull the pins to save the girl!", "The girl is safe!",
                                   "You got a new item!", "NEXT", "No, thanks"};
            for (int i = 0; i < 6; ++i) {
                auto* rect = canvas->CreateChild("Label")->AddComponent<engine::UIRect>();
                rect->anchorMin = {0.05f, 0.9f - 0.12f * static_cast<float>(i + 1)};
                rect->anchorMax = {0.95f, 0.9f - 0.12f * static_cast<float>(i)};
                rect->sizeDelta = {0, 0};
                auto* label = rect->GetNode()->AddComponent<engine::TextLabel>();
                label->text = texts[i];
                label->fontSize = 70;
                label->outline = true;
            }
        }
        world.Tick(1.0f / 60);
    }

    platform::MemoryPreferenceStore saves;
    platform::DataFolders folders;
    engine::World world;
    engine::SceneManager* scenes = nullptr;
    std::string error;
};

void BM_DrawFrameOpenGL(benchmark::State& state) {
    std::string error;
    std::unique_ptr<engine::GlSurface> surface = engine::GlSurface::OpenOffscreen(WIDTH, HEIGHT, error);
    if (!surface) {
        state.SkipWithError(error.c_str());
        return;
    }
    Level level(state.range(0) != 0);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    engine::GlSceneRenderer renderer;
    UseLabelFonts(renderer, level.world);
    const glm::ivec2 size = surface->DrawableSize();
    for (int frame = 0; frame < 2; ++frame) renderer.Draw(level.world, size);  // warm-up: pictures, buffers
    glFinish();
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = Bench::AllocationCount();
        renderer.Draw(level.world, size);
        allocations += Bench::AllocationCount() - before;
        glFinish();  // the driver's own work (its shader compiler allocates) is timed, not counted
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// 0: the level alone; 1: with the canvas of labels.
BENCHMARK(BM_DrawFrameOpenGL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace RenderBench
