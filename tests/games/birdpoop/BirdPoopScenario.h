#pragma once
// One headless play of a bird poop level (ScenarioWorld): played by the level's registered bot or by a
// finger written in the test.
//
//   BirdPoopScenario run("BirdPoop_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(40), BirdPoopScenario::RunState::WIN);
#include <memory>
#include <string>

#include "engine/camera/Screen.h"
#include "framework/game/LevelBots.h"
#include "games/birdpoop/BirdCharacter.h"
#include "games/birdpoop/DroneItem.h"
#include "games/birdpoop/Game.h"
#include "games/scenario/ScenarioWorld.h"

class BirdPoopScenario : public ScenarioWorld<BirdPoopGame::Game> {
public:
    explicit BirdPoopScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    // The level's bot, as the autoplay makes it, from the next frame on; whether there is one.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot = BaseGame::LevelBots::Make(world, *game, Name(), error);
        EXPECT_NE(bot, nullptr) << error;
        return bot && world.AddSystem(std::move(bot));
    }
    glm::vec2 Middle() const { return engine::Screen::SizeOf(&world) * 0.5f; }
    BirdPoopGame::DroneItem& Flyer() const { return *game->_droneItem.Get(); }
    BirdPoopGame::BirdCharacter& Person(int n) const {
        return *ComponentAt<BirdPoopGame::BirdCharacter>("Level/People/Person" + std::to_string(n));
    }
};
