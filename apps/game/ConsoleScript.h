#pragma once
// The launcher's --console for testers' scripts (StartGame turns debug mode on for it and for
// --debug, without the settings screen's code): a console line ("goto PullPin05 12; whoami") run once
// the first level has begun, exactly as if it had been typed into the debug view's command line.
// What the console answers to it (the echo of each command and its replies, not the game's log)
// is printed, so a script can read the outcome.
#include <cstdint>
#include <cstdio>
#include <string>

#include "LaunchOptions.h"

namespace engine {
class World;
}

class ConsoleScript {
public:
    ConsoleScript(engine::World& world, const LaunchOptions& options, std::FILE* out)
        : world(world), line(options.console), debug(options.debug || !options.console.empty()), out(out) {}

    // After every frame: runs the line on the first frame on which a level has begun, and prints
    // what the console answered since the last call.
    void AfterFrame();

private:
    engine::World& world;
    std::string line;
    bool debug;
    bool ran = false;
    std::FILE* out;
    uint64_t printed = 0;
};
