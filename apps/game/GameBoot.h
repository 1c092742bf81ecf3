#pragma once
// The start the headless run and the window share: the world's services, the application scene with
// its texts and music, and the level sequence standing at the level to play.
#include <memory>
#include <string>

#include "LaunchOptions.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
class InputSystem;
class SceneManager;
class Screen;
class World;
}  // namespace engine
class GameApplication;

struct GameServices {
    engine::SceneManager* scenes = nullptr;  // owned by the world, like the rest
    engine::InputSystem* input = nullptr;
    engine::Screen* screen = nullptr;
};

// Adds the services the game runs on: the data folders of the options with the preference store in
// the private one, scenes from the data folder, pointer input, a screen of the given size in pixels,
// and sound through the given back end.
GameServices AddGameServices(engine::World& world, const LaunchOptions& options, int screenWidth, int screenHeight,
                             std::unique_ptr<engine::AudioBackend> audio);

// Loads the application scene, runs its first frame of firstFrameSeconds (the sound system reads its
// settings there), starts the music and readies the level sequence at its first level still to play,
// or at testLevel when that is not empty. The sequence, or null with the reason in error.
GameApplication* BootGame(engine::World& world, engine::SceneManager& scenes, float firstFrameSeconds,
                          const std::string& testLevel, std::string& error);
