#include "HeadlessRun.h"

#include <cstdio>

#include "Autoplay.h"
#include "ConsoleScript.h"
#include "GameStart.h"
#include "engine/input/InputSystem.h"
#include "platform/storage/PreferenceFlush.h"
#include "platform/storage/SaveStatus.h"

int HeadlessRun::Play() {
    GameWorld game;
    std::string error;
    if (!StartGame(world, options, link, engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT, nullptr, game,
                   error))
        return Fail(error);
    Autoplay autoplay(world, *game.input, stdout, !options.level.empty());
    ConsoleScript console(world, options, stdout);
    bool reportedBoot = false;
    while (true) {
        if (options.maxFrames > 0 && world.GetTime().frameCount >= options.maxFrames) {
            autoplay.PrintSummary(stdout);
            return Fail("gave up after " + std::to_string(options.maxFrames) + " frames (--frames)");
        }
        world.Tick(static_cast<float>(options.frameSeconds));
        console.AfterFrame();
        const bool goesOn = autoplay.AfterFrame();
        if (!reportedBoot && autoplay.FirstPlayableFrame() >= 0) {
            reportedBoot = true;
            const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart);
            std::fprintf(stderr, "game: first playable frame %lld ms of wall time after the process started\n",
                         static_cast<long long>(wall.count()));
        }
        if (!goesOn) break;
    }
    autoplay.PrintSummary(stdout);
    // What a phone does before it lets an app go: everything is saved.
    world.SetApplicationPaused(true);
    if (link.IsOnline() && !link.RequestSummary().empty())
        std::printf("publisher test server received (log: %s):\n%s", link.LogFile().c_str(), link.RequestSummary().c_str());
    if (autoplay.Failed()) return Fail(autoplay.Failure());
    const platform::SaveStatus& saves = platform::SaveStatus::Of(world);
    if (saves.FailureCount() > 0)
        return Fail("saving failed " + std::to_string(saves.FailureCount()) + " time(s); the last: " + saves.LastError());
    return 0;
}

int HeadlessRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}
