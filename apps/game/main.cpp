// The game launcher. With a display it opens the game's window for people (DesktopRun.h). Headless,
// or with --headless: a fixed time step, a seed and scripted input, printing what happened; tests,
// bots and the autoplay run use it. The headless run loads the application scene, asks the level
// sequence for the level to play, loads it in the background, begins its game, plays it with the
// autoplay bot, shows the result view through the view stack and records the win.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "DesktopRun.h"
#include "GameBoot.h"
#include "LaunchOptions.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/bot/LevelBot.h"
#include "games/sample/SampleGame.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"
#include "shell/view/UIManager.h"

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

class Run {
public:
    explicit Run(const LaunchOptions& options) : options(options), world(options.seed) {}

    int Play() {
        const GameServices services = AddGameServices(world, options.dataFolder, engine::Screen::DEFAULT_WIDTH,
                                                      engine::Screen::DEFAULT_HEIGHT,
                                                      std::make_unique<engine::SilentAudioBackend>());
        scenes = services.scenes;
        input = services.input;
        std::string error;
        GameApplication* app = BootGame(world, *scenes, static_cast<float>(options.frameSeconds), options.level, error);
        if (!app) return Fail(error);
        const std::string level = app->GetLevelName();
        std::printf("level %d \"%s\": loading\n", app->GetLevelNumber(), level.c_str());

        auto load = scenes->LoadSceneAsync(level);
        long loadFrames = 0;
        while (!load->isDone && Step()) ++loadFrames;
        if (!load->scene) return Fail("cannot load level \"" + level + "\": " + load->error);
        std::printf("level \"%s\": loaded over %ld frames\n", level.c_str(), loadFrames);

        auto* game = load->scene->FindComponent<BaseGame::BaseGame>();
        if (!game) return Fail("level \"" + level + "\" has no game component");
        Step();  // the game's first frame
        game->BeginGame(false);
        app->SetCurrentGame(game);
        const int planned = PlanAutoplay(*game, level);
        if (planned < 0) return Fail("level \"" + level + "\" has no autoplay");
        std::printf("level \"%s\": begun; autoplay plays %d step(s)\n", level.c_str(), planned);

        const long began = world.GetTime().frameCount;
        while (!game->HasEnd() && Step()) {}
        if (!game->HasEnd()) return Fail("level \"" + level + "\" did not end within the frame limit");
        std::printf("level \"%s\": %s after %ld frames\n", level.c_str(), game->HasWon() ? "WIN" : "LOSE",
                    world.GetTime().frameCount - began);
        ReportItems(*game);
        if (!game->HasWon()) return 1;

        ShowResult();
        app->NextLevel();
        game->EndGame(false);
        app->SetCurrentGame(nullptr);
        std::printf("progress: %zu level(s) completed, kept in %s\n", app->savedLevelHashes.size(),
                    (platform::DataFolders::Private() / GameApplication::SAVED_FILE_NAME).string().c_str());
        world.SetApplicationPaused(true);  // what a phone does before the app goes: settings are saved
        return 0;
    }

private:
    bool Step() {
        if (world.GetTime().frameCount >= options.maxFrames) return false;
        world.Tick(static_cast<float>(options.frameSeconds));
        return true;
    }

    int Fail(const std::string& why) {
        std::fprintf(stderr, "game: %s\n", why.c_str());
        return 1;
    }

    // The steps the autoplay will play, or -1 (the cause on stderr) when the level has none. A
    // pull-the-pin level is played by its bot solution (data/Bots/<level>.json); the sample level's bot
    // taps every bubble.
    int PlanAutoplay(BaseGame::BaseGame& game, const std::string& level) {
        if (dynamic_cast<PullThePinGame::Game*>(&game)) {
            std::string error;
            const PullThePinGame::BotSolution* solution = PullThePinGame::LevelBot::FindSolution(world, level, error);
            if (!solution) {
                std::fprintf(stderr, "game: %s\n", error.c_str());
                return -1;
            }
            world.AddSystem(std::make_unique<PullThePinGame::LevelBot>(level, solution->steps));
            return static_cast<int>(solution->steps.size());
        }
        auto* sample = dynamic_cast<SampleGame::Game*>(&game);
        if (!sample) return 0;
        engine::ScriptedInput& finger = input->Script(0);
        int taps = 0;
        for (const auto& item : sample->gameItems) {
            if (!item) continue;
            finger.Tap(item->GetNode()->Position()).Wait(3);
            ++taps;
        }
        return taps;
    }

    void ReportItems(BaseGame::BaseGame& game) {
        if (auto* pullpin = dynamic_cast<PullThePinGame::Game*>(&game)) {
            std::printf("items: %d of %d target(s) reached, %d pin action(s), %zu pin(s), %zu character(s)\n",
                        pullpin->target, pullpin->maxTarget, pullpin->pulledNumber, pullpin->pins.size(),
                        pullpin->characters.size());
            return;
        }
        auto* sample = dynamic_cast<SampleGame::Game*>(&game);
        if (!sample) return;
        Step();  // collected items' nodes go at the end of the frame
        std::vector<SampleGame::Bubble*> left;
        world.FindComponents(left);
        std::printf("items: score %d of %d, %zu bubble(s) left in the scene\n", sample->score, sample->CompleteScore,
                    left.size());
    }

    void ShowResult() {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        const std::string path = "UI/Views/SampleResult";
        const long start = world.GetTime().frameCount;
        UIView* shown = nullptr;
        bool pushed = false;
        ui->PushView(path, UILayer::FOREGROUND, [&](UIView* v) {
            shown = v;
            pushed = true;
        });
        while (!pushed && Step()) {}
        if (!shown) {
            std::printf("view %s: could not be shown\n", path.c_str());
            return;
        }
        std::printf("view %s: shown after %ld frames\n", path.c_str(), world.GetTime().frameCount - start);
        for (int i = 0; i < 30; ++i) Step();
        const long closing = world.GetTime().frameCount;
        bool popped = false;
        ui->PopView(UILayer::FOREGROUND, [&] { popped = true; });
        while (!popped && Step()) {}
        std::printf("view %s: closed after %ld frames\n", path.c_str(), world.GetTime().frameCount - closing);
    }

    const LaunchOptions& options;
    engine::World world;
    engine::SceneManager* scenes = nullptr;
    engine::InputSystem* input = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    platform::DataFolders::SetReadOnly(options.dataFolder);
    if (!options.saveFolder.empty()) platform::DataFolders::SetPrivate(options.saveFolder);
    platform::FilePreferenceStore preferences(platform::DataFolders::Private() /
                                              platform::FilePreferenceStore::DEFAULT_FILE_NAME);
    Tarvex::OfflineData::SetStore(&preferences);
    const std::string saves = platform::DataFolders::Private().string();
    int result = 0;
    if (!options.headless && DesktopRun::OpenDisplay()) {
        std::printf("flushgame (window): data %s, saves %s, seed %llu\n", options.dataFolder.c_str(), saves.c_str(),
                    static_cast<unsigned long long>(options.seed));
        DesktopRun run(options);
        result = run.Play();
    } else {
        std::printf("flushgame (headless): data %s, saves %s, seed %llu\n", options.dataFolder.c_str(), saves.c_str(),
                    static_cast<unsigned long long>(options.seed));
        Run run(options);
        result = run.Play();
    }
    Tarvex::OfflineData::SetStore(nullptr);
    preferences.Flush();
    return result;
}
