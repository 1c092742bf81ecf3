// The game launcher: with a display it opens the game's window for people (DesktopRun.h); without one,
// or with --headless, the autoplay plays the level list (HeadlessRun.h).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "DesktopRun.h"
#include "HeadlessRun.h"
#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "ReplayStart.h"
#include "ScreenshotRun.h"
#include "platform/storage/DataFolders.h"
#include "shell/check/DataCheck.h"

namespace {

// As early as the process can note it: the boot time is counted from here.
const HeadlessRun::Clock::time_point PROCESS_START = HeadlessRun::Clock::now();

// The text is a printf format because of its one %s, the default save folder, so a literal percent
// sign in it has to be doubled.
void PrintUsage() {
    std::printf(
        "usage: game [options]\n"
        "  --data DIR      read-only data folder (default: the installed data/)\n"
        "  --save DIR      private folder for saves and preferences (default: %s);\n"
        "                  a new empty folder starts a game from scratch\n"
        "  --level NAME    play this level scene once (headless) or first (window)\n"
        "  --frames N      headless: give up after N frames (default: no limit but each level's and\n"
        "                  results screen's own)\n"
        "  --dt SECONDS    headless: fixed frame time (default 1/60)\n"
        "  --seed N        random seed of the game and of the SDK stand-ins (default 1)\n"
        "  --headless      run headless even when a display is present\n"
        "  --server        start the publisher test server in this process on a free port and play\n"
        "                  online against it (its requests are logged in the save folder)\n"
        "  --api URL       play online against the publisher server at URL\n"
        "  --screenshot FILE  run --frames N frames (default 3600) of the game headless, draw the last one\n"
        "                  offscreen at 540x960 with OpenGL and write it to FILE as a PNG\n"
        "  --record FILE   headless: write the run's recording to FILE as it goes: the seed, frame time and level,\n"
        "                  the save folder's files, every input event with its frame, and at the end the frame\n"
        "                  count, state hash and result\n"
        "  --replay FILE   headless: play FILE's input back from the save files it began with (into --save DIR,\n"
        "                  which must be new or empty, else a scratch folder), with its seed, frame time and level;\n"
        "                  exit 1 unless it ends with the recorded frame count, state hash and result\n"
        "  --play          with --screenshot: the level's bot plays it meanwhile, so the frame shows a level\n"
        "                  under way\n"
        "  --check [DIR]   check every file of the data folder (DIR, else --data's) without playing; print each\n"
        "                  fault with its file and field, exit 1 when there is any\n"
        "  --debug         debug mode from the start, without the settings screen's code: ads off, the\n"
        "                  console, the level host's debug button (in the window also F1 opens the console)\n"
        "  --console \"COMMAND; COMMAND\"  run these console commands once the first level has begun\n"
        "                  and print the console's answers (implies --debug); \"help\" lists the commands\n"
        "Offline by default. With a display (DISPLAY or WAYLAND_DISPLAY, and SDL video on a real driver)\n"
        "the game opens a window for people to play; Escape closes the top screen and, on the level, saves\n"
        "and quits. Headless, the autoplay plays the level list with each level's bot, prints one line per\n"
        "level and a summary, and exits with 1 when a level with a bot is lost, a level fails to load or a\n"
        "save fails. --frames and --dt imply --headless.\n",
        platform::DataFolders::DefaultPrivate().string().c_str());
}

// Fills `options` in one pass from left to right, then tests the combinations once all are known,
// so the order on the command line does not matter to those tests. An option given twice keeps its
// last value. On false the reason is already on stderr and main only has to exit; `options` may
// then be partly filled.
bool ParseOptions(int argc, char** argv, LaunchOptions& options) {
    bool runShapeGiven = false;  // --seed, --dt or --level, which a replay takes from its file
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read the
        // value as an option. With argc 4 and --save at index 3 there is no index 4, and the
        // answer is null.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "game: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        // Ends the process on the spot with 0: later arguments are not looked at, while a bad one
        // before it has already returned false.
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
            // Notes that the option was given, not that it changed something: --seed 1 equals the
            // default and still counts against --replay.
            runShapeGiven = true;
        } else if (arg == "--frames") {
            if (!(v = value("--frames"))) return false;
            options.maxFrames = std::strtol(v, nullptr, 10);
            options.headless = true;
            // strtol gives 0 for text without a number, so this test refuses that as well.
            if (options.maxFrames <= 0) {
                std::fputs("game: --frames must be positive\n", stderr);
                return false;
            }
        } else if (arg == "--dt") {
            if (!(v = value("--dt"))) return false;
            options.frameSeconds = std::strtod(v, nullptr);
            options.headless = true;
            runShapeGiven = true;
        } else if (arg == "--screenshot") {
            if (!(v = value("--screenshot"))) return false;
            options.screenshot = v;
            options.headless = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--check") {
            options.check = true;
            // The folder is optional: in "--check DIR" the next argument is taken, in "--check
            // --debug" it is left for the loop. It lands in the same field as --data, so the later
            // of the two wins.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) options.dataFolder = argv[++i];
        } else if (arg == "--record" || arg == "--replay") {
            // One branch serves both options. `arg` still views the option's text after value()
            // has moved `i`, which is why the next line can compare it again.
            if (!(v = value(argv[i]))) return false;
            (arg == "--record" ? options.record : options.replay) = v;
            options.headless = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--console") {
            if (!(v = value("--console"))) return false;
            options.console = v;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--seed") {
            if (!(v = value("--seed"))) return false;
            options.seed = std::strtoull(v, nullptr, 10);
            runShapeGiven = true;
        } else if (arg == "--server") {
            options.server = true;
        } else if (arg == "--api") {
            if (!(v = value("--api"))) return false;
            options.apiUrl = v;
        } else {
            std::fprintf(stderr, "game: unknown option %s (see --help)\n", argv[i]);
            return false;
        }
    }
    // Tested after the loop, so the default passes through here too; a --dt without a number was
    // read as 0 and stops here.
    if (options.frameSeconds <= 0 || options.frameSeconds > 1) {
        std::fputs("game: --dt must be in (0, 1]\n", stderr);
        return false;
    }
    // Both name the server to play against, and PublisherLink::Open would replace the --api
    // address with that of its own server.
    if (options.server && !options.apiUrl.empty()) {
        std::fputs("game: --server and --api exclude each other\n", stderr);
        return false;
    }
    const bool recorded = !options.record.empty() || !options.replay.empty();
    if (!options.record.empty() && !options.replay.empty()) {
        std::fputs("game: --record and --replay exclude each other\n", stderr);
        return false;
    }
    if (recorded && (options.server || !options.apiUrl.empty() || !options.screenshot.empty() || options.debug ||
                     !options.console.empty())) {
        // Replies from a network come on frames that no run decides, so a recording is made offline; a
        // recording holds no console commands.
        std::fputs("game: --record and --replay run the autoplay offline, without --server, --api, --screenshot, "
                   "--debug or --console\n", stderr);
        return false;
    }
    // Prepare overwrites all three from the file, so a value given here would be silently lost.
    // With --record they are welcome, since the recording stores them.
    if (!options.replay.empty() && runShapeGiven) {
        std::fputs("game: --replay takes the seed, frame time and level from its file\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

// Goes from the command line to one of the runs in a fixed order: parse, check only, prepare a
// replay, open the publisher link, then choose screenshot, window or headless. The exit code is 2
// for a bad command line and 1 when the replay or the link cannot be set up; otherwise it is what
// the chosen run or the data check returns.
int main(int argc, char** argv) {
    LaunchOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    // Comes before all set-up, so a check makes no save folder and starts no server.
    if (options.check) return DataCheck::Run(options.dataFolder);
    // Declared ahead of the runs so that it is destroyed after them: a headless run keeps a
    // pointer to its recording, and its destructor removes the scratch folder the run saves into.
    ReplayStart replay;
    std::string error;
    // Has to come before `saves` is worked out, because Prepare may put a scratch folder into
    // options.saveFolder.
    if (!options.replay.empty() && !replay.Prepare(options, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    // The folder spelled out, for the link, the headless run and the printed line;
    // options.saveFolder itself stays empty when the default is used.
    const std::string saves =
        (options.saveFolder.empty() ? platform::DataFolders::DefaultPrivate() : std::filesystem::path(options.saveFolder))
            .string();
    // Outlives the run as well, which holds a reference to it; its destructor stops the in-process
    // server after the run is over.
    PublisherLink link;
    if (!link.Open(options, saves, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    // Asked before the headless test, since --screenshot sets options.headless too and would
    // otherwise end up in the autoplay.
    if (!options.screenshot.empty()) {
        ScreenshotRun run(options, link);
        return run.Play();
    }
    const char* where = link.IsOnline() ? (options.server ? "online, publisher test server in process" : "online")
                                        : "offline";
    // With --headless the display is not even tried. When none opens, control falls through to the
    // headless run instead of failing.
    if (!options.headless && DesktopRun::OpenDisplay()) {
        std::printf("flushgame (window, %s): data %s, saves %s, seed %llu\n", where, options.dataFolder.c_str(),
                    saves.c_str(), static_cast<unsigned long long>(options.seed));
        DesktopRun run(options, link);
        return run.Play();
    }
    std::printf("flushgame (headless, %s): data %s, saves %s, seed %llu\n", where, options.dataFolder.c_str(),
                saves.c_str(), static_cast<unsigned long long>(options.seed));
    // A null recording makes the autoplay play; otherwise it only watches while the recorded input
    // is fed in.
    HeadlessRun run(options, link, PROCESS_START, saves, options.replay.empty() ? nullptr : &replay.Recording());
    return run.Play();
}
