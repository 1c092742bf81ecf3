#include "GameStart.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "shell/level/GameApplication.h"

bool StartGame(engine::World& world, const LaunchOptions& options, const PublisherLink& link, int screenWidth,
               int screenHeight, std::unique_ptr<engine::AudioBackend> audio, GameWorld& started, std::string& error) {
    GameWorldSetup setup;
    setup.privateFolder = options.saveFolder;
    setup.readOnlyFolder = options.dataFolder;
    setup.screenWidth = screenWidth;
    setup.screenHeight = screenHeight;
    setup.audio = std::move(audio);
    setup.seed = options.seed;
    setup.online = link.IsOnline();
    setup.gameInfo = link.GameInfo();
    started = GameWorld::AddTo(world, std::move(setup));
    std::string why;
    if (!started.scenes->LoadScene(GameWorld::APP_SCENE, &why)) {
        error = "cannot load the application scene: " + why;
        return false;
    }
    GameApplication& app = GameApplication::Instance(world);
    // Testers' scripts: debug mode and its console without the settings screen's code.
    if (options.debug || !options.console.empty()) app.EnableDebugMode();
    if (!options.level.empty()) {
        // One level on request: the sequence's test level, as a debug command would choose it.
        app.isDebugMode = true;
        app.testLevelName = options.level;
    }
    return true;
}
