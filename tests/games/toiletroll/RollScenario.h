#pragma once
// One headless play of a toilet-roll level (ScenarioWorld): played by its bot, by touches written in
// the test, or by a careless player who taps to start and never steers.
//
//   RollScenario run("ToiletRoll_1");
//   run.PlayLevelBot();
//   EXPECT_EQ(run.PlayUntilEnd(30), RollScenario::RunState::WIN);
#include <ostream>
#include <string>

#include "engine/core/Node.h"
#include "games/scenario/ScenarioWorld.h"
#include "games/toiletroll/Game.h"
#include "games/toiletroll/ToiletPaper.h"

class RollScenario : public ScenarioWorld<RollGame::Game> {
public:
    explicit RollScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    RollGame::ToiletPaper& Roll() const { return *game->toiletPaper; }

    // The paper pickups still on the road.
    size_t PapersLeft() const {
        const engine::Node* items = NodeAt("Items");
        size_t count = 0;
        for (size_t i = 0; items && i < items->ChildCount(); ++i)
            if (items->Child(i)->Name() == "Paper" && !items->Child(i)->IsDestroyRequested()) ++count;
        return count;
    }

    // The level's own bot, as the autoplay makes it.
    // A tap that starts the roll, and no steering after it.
    void StartRolling() {
        Finger().TapScreen({540, 600});
        Frames(3);
    }
};

namespace RollGame {
inline void PrintTo(GameState state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace RollGame
