#pragma once
// `game --screenshot FILE --frames N`: boots the whole game headless at a fixed time step, plays N
// frames of the first level once it has begun (the one of --level, or the sequence's), draws the last
// one offscreen (OpenGL on SDL's offscreen driver) at the screen size with the level host over it and
// writes it as a PNG. For the notes, for bug reports and for looking at a level without a display.
#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "engine/core/World.h"

class ScreenshotRun {
public:
    static constexpr int WIDTH = 540;   // pixels: the phone's portrait shape at half the reference size
    static constexpr int HEIGHT = 960;
    static constexpr long DEFAULT_FRAMES = 3600;
    static constexpr double BOOT_SECONDS = 60;  // game time the boot may take to begin the level

    ScreenshotRun(const LaunchOptions& options, const PublisherLink& link)
        : options(options), link(link), world(options.seed) {}

    // 0 once the file is written; 1 otherwise (the cause on stderr).
    int Play();

private:
    int Fail(const std::string& why);

    const LaunchOptions& options;
    const PublisherLink& link;
    engine::World world;
};
