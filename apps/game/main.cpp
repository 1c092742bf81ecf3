// The game launcher: with a display it opens the game's window for people (DesktopRun.h); without one,
// or with --headless, the headless run plays the level with the autoplay bot (HeadlessRun.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "DesktopRun.h"
#include "HeadlessRun.h"
#include "LaunchOptions.h"
#include "ScreenshotRun.h"
#include "platform/storage/DataFolders.h"

namespace {

void PrintUsage() {
    std::puts(
        "usage: game [options]\n"
        "  --data DIR      read-only data folder (default: the installed data/)\n"
        "  --save DIR      private folder for saves and preferences (default: the per-user data folder)\n"
        "  --level NAME    play this level scene instead of the next one of the sequence\n"
        "  --frames N      give up after N frames (default 3600)\n"
        "  --dt SECONDS    fixed frame time (default 1/60)\n"
        "  --seed N        random seed (default 1)\n"
        "  --headless      run headless even when a display is present\n"
        "  --screenshot FILE  play --frames N frames (default 3600) of the level headless, draw the last one\n"
        "                  offscreen at 540x960 with OpenGL and write it to FILE as a PNG\n"
        "With a display (DISPLAY or WAYLAND_DISPLAY, and SDL video on a real driver) the game opens a window\n"
        "for people to play; close it or press Escape to save and quit. Headless, the autoplay bot plays the\n"
        "level and the run prints what happened. --frames and --dt are for headless runs and imply\n"
        "--headless.");
}

bool ParseOptions(int argc, char** argv, LaunchOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--data") {
            if (!(v = value("--data"))) return false;
            options.dataFolder = v;
        } else if (arg == "--save") {
            if (!(v = value("--save"))) return false;
            options.saveFolder = v;
        } else if (arg == "--level") {
            if (!(v = value("--level"))) return false;
            options.level = v;
        } else if (arg == "--frames") {
            if (!(v = value("--frames"))) return false;
            options.maxFrames = std::strtol(v, nullptr, 10);
            options.headless = true;
        } else if (arg == "--dt") {
            if (!(v = value("--dt"))) return false;
            options.frameSeconds = std::strtod(v, nullptr);
            options.headless = true;
        } else if (arg == "--screenshot") {
            if (!(v = value("--screenshot"))) return false;
            options.screenshot = v;
            options.headless = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--seed") {
            if (!(v = value("--seed"))) return false;
            options.seed = std::strtoull(v, nullptr, 10);
        } else {
            std::fprintf(stderr, "game: unknown option %s (see --help)\n", argv[i]);
            return false;
        }
    }
    if (options.maxFrames <= 0 || options.frameSeconds <= 0 || options.frameSeconds > 1) {
        std::fputs("game: --frames must be positive and --dt in (0, 1]\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const std::string saves =
        (options.saveFolder.empty() ? platform::DataFolders::DefaultPrivate() : std::filesystem::path(options.saveFolder))
            .string();
    int result = 0;
    if (!options.screenshot.empty()) {
        ScreenshotRun run(options);
        result = run.Play();
    } else if (!options.headless && DesktopRun::OpenDisplay()) {
        std::printf("flushgame (window): data %s, saves %s, seed %llu\n", options.dataFolder.c_str(), saves.c_str(),
                    static_cast<unsigned long long>(options.seed));
        DesktopRun run(options);
        result = run.Play();
    } else {
        std::printf("flushgame (headless): data %s, saves %s, seed %llu\n", options.dataFolder.c_str(), saves.c_str(),
                    static_cast<unsigned long long>(options.seed));
        HeadlessRun run(options);
        result = run.Play();
    }
    return result;
}
