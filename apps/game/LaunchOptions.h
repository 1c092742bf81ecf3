#pragma once
// What the launcher was asked to do, from its command line (see PrintUsage in main.cpp).
#include <cstdint>
#include <string>

struct LaunchOptions {
    std::string dataFolder = GAME_DATA_DIR;
    std::string saveFolder;  // empty: the per-user data folder
    std::string level;       // non-empty: play this level scene once (the sequence's test level)
    long maxFrames = 0;      // headless only: give up after this many frames; 0: no limit but the autoplay's own
    double frameSeconds = 1.0 / 60.0;  // headless only: the window measures its frames
    uint64_t seed = 1;
    bool headless = false;   // stay headless even when a display is present
    bool server = false;     // start the publisher test server in the process and play online against it
    std::string apiUrl;      // non-empty: play online against the publisher server at this address
    std::string screenshot;  // not empty: draw frame maxFrames (default 3600) offscreen into this PNG file and stop
    bool play = false;       // with screenshot: the level's bot plays it until the frame is drawn
    bool check = false;      // check the data folder and exit instead of playing
    std::string record;      // not empty: write the headless run's recording to this file
    std::string replay;      // not empty: play this recording back headless
    bool debug = false;      // debug mode from the start (ads off, the console, the debug button)
    std::string console;     // not empty: console commands run once the first level has begun (implies debug)
};
