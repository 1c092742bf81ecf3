#pragma once
// A level scene loaded from data/ into a world given the launcher's systems (scenes, input, screen,
// silent audio), for the benchmarks that play shipped levels.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"

namespace Bench {

// The loaded scene, or null with the fault in error.
inline engine::Scene* LoadLevel(engine::World& world, const std::string& levelName, std::string& error) {
    auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
    world.AddSystem(std::make_unique<engine::InputSystem>(world));
    world.AddSystem(std::make_unique<engine::Screen>());
    world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
    return scenes->LoadScene(levelName, &error);
}

}  // namespace Bench
