#pragma once
// The game without a window, for tests, bots and the autoplay run: a fixed time step, a seed and
// scripted input. It boots the application scene like the window does and lets the autoplay
// (Autoplay.h) play the level list, printing one line per level and a summary. The standard output
// holds only what a seed decides, so two runs with the same options print the same; wall-clock
// times go to the standard error.
//
// With --record it writes the run's recording as it goes (shell/replay/ReplayFile.h); given a
// recording, it plays its touches back while the autoplay only watches, stops where the recorded run
// stopped and fails unless it ended with the same frame count, state hash (StateHash.h) and result.
#include <chrono>
#include <string>

#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "engine/core/World.h"

struct ReplayFile;

class HeadlessRun {
public:
    using Clock = std::chrono::steady_clock;

    // `processStart`: when the launcher began, for the boot time it reports. `saveFolder`: the save
    // folder in use. `replay`: the recording to play back, or null.
    HeadlessRun(const LaunchOptions& options, const PublisherLink& link, Clock::time_point processStart,
                std::string saveFolder, const ReplayFile* replay = nullptr)
        : options(options), link(link), processStart(processStart), saveFolder(std::move(saveFolder)), replay(replay),
          world(options.seed) {}

    // 0 when every level was played and everything was saved; 1 otherwise (the cause on stderr).
    int Play();

private:
    int Fail(const std::string& why);

    const LaunchOptions& options;
    const PublisherLink& link;
    Clock::time_point processStart;
    std::string saveFolder;
    const ReplayFile* replay;
    engine::World world;
};
