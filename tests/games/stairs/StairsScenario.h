#pragma once
// One headless play of a poop-jet stairs level (ScenarioWorld): played by the level's registered bot or
// by a finger written in the test.
//
//   StairsScenario run("PoopJet_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(30), StairsScenario::RunState::WIN);
#include <memory>
#include <string>

#include "games/scenario/ScenarioWorld.h"
#include "games/stairs/CharacterItem.h"
#include "games/stairs/Game.h"

class StairsScenario : public ScenarioWorld<StairPoop::Game> {
public:
    explicit StairsScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    void Tap() { Finger().TapScreen(Middle()); }
    // Taps to start and ticks until the run is on; whether it is.
    bool Start() {
        Tap();
        return SecondsUntil(1, [&] { return game->hasStart; });
    }
    StairPoop::CharacterItem& Duck() const { return *game->charItem.Get(); }
    int Stock() const { return static_cast<int>(Duck().listFoods.size()); }
    glm::vec3 DuckAt() const { return game->tfMoving->Position(); }
};

namespace StairPoop {
inline void PrintTo(ChacraterStatus status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace StairPoop
