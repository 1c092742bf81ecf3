#pragma once
// One headless play of a dive level from data/, with the wait the dive tests share: until the next
// diver stands ready on the board.
#include <ostream>
#include <string>

#include "games/dive/Game.h"
#include "games/scenario/ScenarioWorld.h"

namespace DiveGame {
inline void PrintTo(Game::Status status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace DiveGame

class DiveScenario : public ScenarioWorld<DiveGame::Game> {
public:
    using Status = DiveGame::Game::Status;

    explicit DiveScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    bool UntilReady(float seconds = 4) {
        return SecondsUntil(seconds, [&] { return game->_status == Status::READY_TARGET; });
    }
};
