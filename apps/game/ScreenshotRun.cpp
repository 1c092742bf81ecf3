#include "ScreenshotRun.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "GameBoot.h"
#include "localization/LabelFonts.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "platform/storage/AtomicFile.h"
#include "shell/level/GameApplication.h"

int ScreenshotRun::Play() {
    std::string error;
    std::unique_ptr<engine::GlSurface> surface = engine::GlSurface::OpenOffscreen(WIDTH, HEIGHT, error);
    if (!surface) return Fail(error);
    const GameServices services =
        AddGameServices(world, options, WIDTH, HEIGHT, std::make_unique<engine::SilentAudioBackend>());
    GameApplication* app = BootGame(world, *services.scenes, static_cast<float>(options.frameSeconds), options.level, error);
    if (!app) return Fail(error);
    const std::string level = app->GetLevelName();
    engine::Scene* scene = services.scenes->LoadScene(level, &error);
    if (!scene) return Fail("cannot load level \"" + level + "\": " + error);
    auto* game = scene->FindComponent<BaseGame::BaseGame>();
    world.Tick(static_cast<float>(options.frameSeconds));  // the level's first frame, as the runs play it
    if (game) {
        game->BeginGame(false);
        app->SetCurrentGame(game);
    }
    for (long frame = 1; frame < options.maxFrames; ++frame) world.Tick(static_cast<float>(options.frameSeconds));

    engine::GlSceneRenderer renderer;
    if (!renderer.Ok()) return Fail(renderer.Error());
    UseLabelFonts(renderer, world);
    renderer.Draw(world, surface->DrawableSize());
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    surface->ReadPixels(pixels, size);
    const std::unique_ptr<engine::Texture> shot = engine::Texture::FromPixels(size.x, size.y, std::move(pixels));
    const std::string png = shot ? shot->EncodePng() : std::string();
    if (png.empty()) return Fail("the frame did not encode as PNG");
    if (!platform::WriteFileAtomic(options.screenshot, png, &error)) return Fail(error);
    std::printf("level \"%s\": frame %ld drawn to %s (%dx%d)\n", level.c_str(), options.maxFrames,
                options.screenshot.c_str(), size.x, size.y);
    return 0;
}

int ScreenshotRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}
