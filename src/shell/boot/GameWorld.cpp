/*
 * Fills an engine::World with the services and systems the game runs on and hands back borrowed
 * pointers to four of them. The data folders come first, because both the preference file's path
 * and the scene manager's data root are read from them.
 */
#include "shell/boot/GameWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "platform/http/HttpSystem.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceFlush.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/boot/StandInPlatform.h"

GameWorld GameWorld::AddTo(engine::World& world, GameWorldSetup setup) {
    // Owned by the world and destroyed after its scenes: what components save as they go is written.
    auto* folders = world.AddService(std::make_unique<platform::DataFolders>(setup.privateFolder, setup.readOnlyFolder));
    world.AddService<platform::PreferenceStore>(std::make_unique<platform::FilePreferenceStore>(
        folders->Private() / platform::FilePreferenceStore::DEFAULT_FILE_NAME));
    if (setup.gameInfo) world.AddService(std::make_unique<Tarvex::GameInfo>(*setup.gameInfo));
    GameWorld made;
    made.scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, folders->ReadOnly()));
    made.input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    made.screen = world.AddSystem(std::make_unique<engine::Screen>(setup.screenWidth, setup.screenHeight));
    // The setup was taken by value, so its audio and HTTP client can be moved out. A null audio
    // backend is replaced here, while a null HTTP client is handed on as it is.
    world.AddSystem(std::make_unique<engine::AudioSystem>(setup.audio ? std::move(setup.audio)
                                                                      : std::make_unique<engine::SilentAudioBackend>()));
    world.AddSystem(std::make_unique<platform::HttpSystem>(std::move(setup.http)));
    world.AddSystem(std::make_unique<platform::PreferenceFlush>());
    // The world owns the set, so this address outlives the call.
    made.standIns = &StandInPlatform::InstallIn(world, setup.seed, setup.online);
    return made;
}
