#pragma once
// One headless play of a bird poop level (ScenarioWorld): played by the level's registered bot or by a
// finger written in the test.
//
//   BirdPoopScenario run("BirdPoop_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(40), BirdPoopScenario::RunState::WIN);
#include <memory>
#include <string>

#include "games/birdpoop/BirdCharacter.h"
#include "games/birdpoop/DroneItem.h"
#include "games/birdpoop/Game.h"
#include "games/scenario/ScenarioWorld.h"

class BirdPoopScenario : public ScenarioWorld<BirdPoopGame::Game> {
public:
    explicit BirdPoopScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    BirdPoopGame::DroneItem& Flyer() const { return *game->_droneItem.Get(); }
    BirdPoopGame::BirdCharacter& Person(int n) const {
        return *ComponentAt<BirdPoopGame::BirdCharacter>("Level/People/Person" + std::to_string(n));
    }
};
