#pragma once
// What the launcher was asked to do, from its command line (see PrintUsage in main.cpp).
#include <cstdint>
#include <string>

struct LaunchOptions {
    std::string dataFolder = GAME_DATA_DIR;
    std::string saveFolder;  // empty: the per-user data folder
    std::string level;       // empty: the level sequence decides
    long maxFrames = 3600;   // headless only: the window runs until it is closed
    double frameSeconds = 1.0 / 60.0;  // headless only: the window measures its frames
    uint64_t seed = 1;
    bool headless = false;   // stay headless even when a display is present
    std::string screenshot;  // not empty: draw frame maxFrames offscreen into this PNG file and stop
};
