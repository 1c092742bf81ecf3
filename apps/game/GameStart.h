#pragma once
// The start both runs share: the game's world from the options (GameWorld), then the application
// scene, whose boot brings up everything else on the frames that follow.
#include <memory>
#include <string>

#include "LaunchOptions.h"
#include "PublisherLink.h"
#include "engine/audio/AudioBackend.h"
#include "shell/boot/GameWorld.h"

// False, with the reason in `error`, when the application scene cannot be loaded.
bool StartGame(engine::World& world, const LaunchOptions& options, const PublisherLink& link, int screenWidth,
               int screenHeight, std::unique_ptr<engine::AudioBackend> audio, GameWorld& started, std::string& error);
