#pragma once
// One headless play of a pee level (ScenarioWorld): played by the level's registered bot or by a
// finger written in the test.
//
//   PeeScenario run("Pee_1");
//   run.PlayBot();
//   EXPECT_EQ(run.PlayUntilEnd(30), PeeScenario::RunState::WIN);
#include <memory>
#include <string>

#include "games/pee/Game.h"
#include "games/pee/PeeItem.h"
#include "games/scenario/ScenarioWorld.h"

class PeeScenario : public ScenarioWorld<PeeSimulator::Game> {
public:
    explicit PeeScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    // A tap in the middle of the screen: pressed on the next frame, lifted on the one after.
    void Tap() { Finger().TapScreen(Middle()); }
    float DogZ() const { return game->tfMove->Position().z; }
    PeeSimulator::PeeItem& Spot(int n) const { return *ComponentAt<PeeSimulator::PeeItem>("Level/Spot" + std::to_string(n)); }
    // Ticks until the dog stands in spot n.
    bool UntilIn(int n, float maxSeconds = 15) {
        return SecondsUntil(maxSeconds, [&] { return game->_currentPeeItem.Get() == &Spot(n); });
    }
};
