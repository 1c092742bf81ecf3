/*
 * Brings a world to the point where a level can be played, in two steps. AddGameServices registers
 * storage, scenes, input, screen and sound; BootGame then loads the application scene through that
 * scene manager, runs one frame and sets up the level sequence. The world owns what is added, and
 * the returned pointers are borrowed.
 */
#include "GameBoot.h"

#include <vector>

#include "audio/SoundSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "localization/Localization.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/level/GameApplication.h"

GameServices AddGameServices(engine::World& world, const LaunchOptions& options, int screenWidth, int screenHeight,
                             std::unique_ptr<engine::AudioBackend> audio) {
    // Owned by the world and destroyed after its scenes: what components save as they go is written.
    auto* folders = world.AddService(std::make_unique<platform::DataFolders>(options.saveFolder, options.dataFolder));
    // The path comes from the folders service, so that one has to be added first.
    world.AddService<platform::PreferenceStore>(std::make_unique<platform::FilePreferenceStore>(
        folders->Private() / platform::FilePreferenceStore::DEFAULT_FILE_NAME));
    GameServices services;
    services.scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, options.dataFolder));
    services.input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    services.screen = world.AddSystem(std::make_unique<engine::Screen>(screenWidth, screenHeight));
    world.AddSystem(std::make_unique<engine::AudioSystem>(std::move(audio)));
    return services;
}

GameApplication* BootGame(engine::World& world, engine::SceneManager& scenes, float firstFrameSeconds,
                          const std::string& testLevel, std::string& error) {
    std::string why;
    if (!scenes.LoadScene("App", &why)) {
        error = "cannot load the application scene: " + why;
        return nullptr;
    }
    // Done between loading and the first frame, so the texts are initialised before components run
    // that frame.
    if (Localization* texts = Localization::Instance()) texts->Initialize();
    world.Tick(firstFrameSeconds);
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlayBGM(ExSoundIDs::BGM);
    GameApplication* app = &GameApplication::Instance(world);
    app->LoadData();
    const std::vector<std::string>& built = scenes.ScenesInBuild();
    // Leaves out the first scene of the build: of three scenes the second and third become levels.
    // With none or one the list is empty, and begin() + 1 is not formed on an empty vector.
    app->GenerateLevelList(built.size() > 1 ? std::vector<std::string>(built.begin() + 1, built.end())
                                            : std::vector<std::string>{});
    app->levelIndexPos = 0;
    if (!testLevel.empty()) {
        app->isDebugMode = true;
        app->testLevelName = testLevel;
    }
    // Asked last, when list, position and test level are all set.
    if (app->GetLevelName().empty()) {
        error = "the level sequence has no level to play";
        return nullptr;
    }
    return app;
}
