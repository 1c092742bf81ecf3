#pragma once
// One headless play of a fill-up level (ScenarioWorld): played by the level's registered bot, by a
// finger written in the test, or by no one.
//
//   FillUpScenario run("FillUp_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(60), FillUpScenario::RunState::WIN);
#include <memory>
#include <ostream>
#include <string>

#include "games/fillup/Box.h"
#include "games/fillup/Game.h"
#include "games/scenario/ScenarioWorld.h"

class FillUpScenario : public ScenarioWorld<FillUpGame::Game> {
public:
    explicit FillUpScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    // A finger pressed in the middle of the screen and never lifted.
    void HoldForever() { Finger().PressScreen(Middle()); }

    FillUpGame::Box& BoxAt(int index) const { return *game->boxes.at(static_cast<size_t>(index)).Get(); }
};

namespace FillUpGame {
inline void PrintTo(Game::STATE state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace FillUpGame
