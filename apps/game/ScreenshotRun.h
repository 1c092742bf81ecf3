#pragma once
// `game --screenshot FILE --frames N`: boots the game headless at a fixed time step, loads the level to
// play, begins it, runs N frames of it, draws the last one offscreen (OpenGL on SDL's offscreen driver)
// at the screen size and writes it as a PNG. For the notes, for bug reports and for looking at a level
// without a display.
#include "LaunchOptions.h"
#include "engine/core/World.h"

class ScreenshotRun {
public:
    static constexpr int WIDTH = 540;   // pixels: the phone's portrait shape at half the reference size
    static constexpr int HEIGHT = 960;

    explicit ScreenshotRun(const LaunchOptions& options) : options(options), world(options.seed) {}

    // 0 once the file is written; 1 otherwise (the cause on stderr).
    int Play();

private:
    int Fail(const std::string& why);

    const LaunchOptions& options;
    engine::World world;
};
