#include "HeadlessRun.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/game/BaseGame.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/bot/LevelBot.h"
#include "games/sample/SampleGame.h"
#include "platform/storage/DataFolders.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

int HeadlessRun::Play() {
    const GameServices services = AddGameServices(world, options, engine::Screen::DEFAULT_WIDTH,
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
                (platform::DataFolders::Of(&world)->Private() / GameApplication::SAVED_FILE_NAME).string().c_str());
    world.SetApplicationPaused(true);  // what a phone does before the app goes: settings are saved
    return 0;
}

bool HeadlessRun::Step() {
    if (world.GetTime().frameCount >= options.maxFrames) return false;
    world.Tick(static_cast<float>(options.frameSeconds));
    return true;
}

int HeadlessRun::Fail(const std::string& why) {
    std::fprintf(stderr, "game: %s\n", why.c_str());
    return 1;
}

int HeadlessRun::PlanAutoplay(BaseGame::BaseGame& game, const std::string& level) {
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

void HeadlessRun::ReportItems(BaseGame::BaseGame& game) {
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

void HeadlessRun::ShowResult() {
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
