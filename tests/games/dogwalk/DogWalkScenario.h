#pragma once
// One headless play of a dog walk level (ScenarioWorld): played by the level's registered bot or by a
// finger written in the test.
//
//   DogWalkScenario run("DogWalk_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(40), DogWalkScenario::RunState::WIN);
#include <memory>
#include <ostream>
#include <string>

#include "engine/camera/Screen.h"
#include "framework/game/LevelBots.h"
#include "games/dogwalk/DogItem.h"
#include "games/dogwalk/Game.h"
#include "games/dogwalk/WatcherItem.h"
#include "games/scenario/ScenarioWorld.h"

class DogWalkScenario : public ScenarioWorld<AwkwardGame::Game> {
public:
    explicit DogWalkScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    // The level's bot, as the autoplay makes it, from the next frame on; whether there is one.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot = BaseGame::LevelBots::Make(world, *game, Name(), error);
        EXPECT_NE(bot, nullptr) << error;
        return bot && world.AddSystem(std::move(bot));
    }
    glm::vec2 Middle() const { return engine::Screen::SizeOf(&world) * 0.5f; }
    AwkwardGame::DogItem& Dog() const { return *game->_droneItem.Get(); }
    glm::vec3 DogAt() const { return game->tfMoving->Position(); }
    AwkwardGame::WatcherItem& Watcher(int n) const {
        return *ComponentAt<AwkwardGame::WatcherItem>("Level/Watchers/Watcher" + std::to_string(n));
    }
};

namespace AwkwardGame {
inline void PrintTo(WatcherItem::WatcherStatus status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace AwkwardGame
