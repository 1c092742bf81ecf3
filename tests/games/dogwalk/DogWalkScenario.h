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

#include "games/dogwalk/DogItem.h"
#include "games/dogwalk/Game.h"
#include "games/dogwalk/WatcherItem.h"
#include "games/scenario/ScenarioWorld.h"

class DogWalkScenario : public ScenarioWorld<AwkwardGame::Game> {
public:
    explicit DogWalkScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    AwkwardGame::DogItem& Dog() const { return *game->_droneItem.Get(); }
    glm::vec3 DogAt() const { return game->tfMoving->Position(); }
    AwkwardGame::WatcherItem& Watcher(int n) const {
        return *ComponentAt<AwkwardGame::WatcherItem>("Level/Watchers/Watcher" + std::to_string(n));
    }
};

namespace AwkwardGame {
inline void PrintTo(WatcherItem::WatcherStatus status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace AwkwardGame
