/*
 * Plays the game at a fixed time step without showing it and writes one frame as a PNG. Play ticks
 * until the level host reports a level begun, adds the level's bot if asked, ticks on to the
 * wanted frame and draws only that one. The offscreen surface is opened first, so a machine that
 * cannot draw fails before the boot.
 */
#include "ScreenshotRun.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "ConsoleScript.h"
#include "GameStart.h"
#include "engine/core/World.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlSurface.h"
#include "engine/render/Texture.h"
#include "framework/game/BaseGame.h"
#include "framework/game/LevelBots.h"
#include "localization/LabelFonts.h"
#include "platform/storage/AtomicFile.h"
#include "shell/boot/BootExt.h"
#include "shell/host/GameView.h"
#include "shell/level/GameApplication.h"

int ScreenshotRun::Play() {
    std::string error;
    std::unique_ptr<engine::GlSurface> surface = engine::GlSurface::OpenOffscreen(WIDTH, HEIGHT, error);
    if (!surface) return Fail(error);
    GameWorld game;
    if (!StartGame(world, options, link, WIDTH, HEIGHT, nullptr, game, error)) return Fail(error);
    const auto frameSeconds = static_cast<float>(options.frameSeconds);
    // Looked up afresh on each call, since the boot and its game view come up during the ticks;
    // null until both are there.
    auto host = [] {
        auto* boot = dynamic_cast<BootExt*>(Boot::Instance());
        return boot ? boot->gameView.Get() : nullptr;
    };
    ConsoleScript console(world, options, stdout);
    while (!(host() && host()->LevelsBegun() > 0)) {
        if (const Boot* boot = Boot::Instance(); boot && boot->HasFailed()) return Fail(boot->BootError());
        // Measured on the world's clock, so a slow machine gets as many ticks as a fast one.
        if (world.GetTime().unscaledTime > BOOT_SECONDS) return Fail("no level began within the boot's time");
        world.Tick(frameSeconds);
    }
    const std::string level = host()->levelName;
    if (options.play) {
        GameApplication* app = GameApplication::Instance();
        BaseGame::BaseGame* played = app ? app->GetCurrentGame().Get() : nullptr;
        // Possible only now: the bot needs the game of the level that has begun.
        std::unique_ptr<engine::WorldSystem> bot = played ? BaseGame::LevelBots::Make(world, *played, level, error) : nullptr;
        if (!bot) return Fail("level \"" + level + "\" has no bot to play it: " + error);
        world.AddSystem(std::move(bot));
    }
    const long frames = options.maxFrames > 0 ? options.maxFrames : DEFAULT_FRAMES;
    // Starts at 1 because the boot loop's last tick counts as frame 1: 3600 frames take 3599 more
    // ticks, and --frames 1 takes none.
    for (long frame = 1; frame < frames; ++frame) {
        console.AfterFrame();
        world.Tick(frameSeconds);
    }

    engine::GlSceneRenderer renderer;
    if (!renderer.Ok()) return Fail(renderer.Error());
    UseLabelFonts(renderer, world);
    renderer.Draw(world, surface->DrawableSize());
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    surface->ReadPixels(pixels, size);
    const std::unique_ptr<engine::Texture> shot = engine::Texture::FromPixels(size.x, size.y, std::move(pixels));
    // An empty string stands for both failures, no texture and no encoding.
    const std::string png = shot ? shot->EncodePng() : std::string();
    if (png.empty()) return Fail("the frame did not encode as PNG");
    if (!platform::WriteFileAtomic(options.screenshot, png, &error)) return Fail(error);
    std::printf("level \"%s\": frame %ld drawn to %s (%dx%d)\n", level.c_str(), frames, options.screenshot.c_str(),
                size.x, size.y);
    return 0;
}

int ScreenshotRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}
