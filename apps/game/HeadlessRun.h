#pragma once
// The game without a window, for tests, bots and the autoplay run: a fixed time step, a seed and
// scripted input. It boots the application scene like the window does and lets the autoplay
// (Autoplay.h) play the level list, printing one line per level and a summary. The standard output
// holds only what a seed decides, so two runs with the same options print the same; wall-clock
// times go to the standard error.
#include <chrono>
#include <string>

#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "engine/core/World.h"

class HeadlessRun {
public:
    using Clock = std::chrono::steady_clock;

    // `processStart`: when the launcher began, for the boot time it reports.
    HeadlessRun(const LaunchOptions& options, const PublisherLink& link, Clock::time_point processStart)
        : options(options), link(link), processStart(processStart), world(options.seed) {}

    // 0 when every level was played and everything was saved; 1 otherwise (the cause on stderr).
    int Play();

private:
    int Fail(const std::string& why);

    const LaunchOptions& options;
    const PublisherLink& link;
    Clock::time_point processStart;
    engine::World world;
};
