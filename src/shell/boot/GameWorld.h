#pragma once
// What the game's world runs on, the same for the launcher and the tests that boot the whole game:
// the data folders (private and read-only), the preference store as a file in the private folder
// with the frame loop writing it, scenes from the read-only folder, pointer input, a screen, sound,
// HTTP, the platform stand-ins, and the game's description when the caller has one of its own.
// Then load the application scene ("App") and tick.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/camera/Screen.h"
#include "platform/http/HttpClient.h"
#include "services/config/GameInfo.h"

namespace engine {
class InputSystem;
class SceneManager;
class World;
}  // namespace engine
class StandInPlatform;

struct GameWorldSetup {
    std::filesystem::path privateFolder;   // empty: the per-user folder (DataFolders::DefaultPrivate)
    std::filesystem::path readOnlyFolder;  // the game's data/
    int screenWidth = engine::Screen::DEFAULT_WIDTH;
    int screenHeight = engine::Screen::DEFAULT_HEIGHT;
    std::unique_ptr<engine::AudioBackend> audio;  // null: silent
    std::unique_ptr<platform::HttpClient> http;   // null: libcurl
    uint64_t seed = 1;
    bool online = false;
    std::optional<Tarvex::GameInfo> gameInfo;     // none: Config/GameInfo.json with the environment's secrets
};

struct GameWorld {
    static constexpr const char* APP_SCENE = "App";

    engine::SceneManager* scenes = nullptr;  // everything here is owned by the world
    engine::InputSystem* input = nullptr;
    engine::Screen* screen = nullptr;
    StandInPlatform* standIns = nullptr;

    static GameWorld AddTo(engine::World& world, GameWorldSetup setup);
};
