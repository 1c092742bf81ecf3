#pragma once
// One headless play of a stealth level (ScenarioWorld), steered by the route bot: the level's own route
// from data/Bots, a route written in the test, or none at all (the boy stands where the elevator left
// him).
//
//   StealthScenario run("RingBoy01");
//   run.PlaySolution();
//   EXPECT_EQ(run.PlayUntilEnd(60), StealthScenario::RunState::WIN);
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "games/ringboy/Elevator.h"
#include "games/ringboy/Enemy.h"
#include "games/ringboy/Game.h"
#include "games/ringboy/Player.h"
#include "games/ringboy/bot/RouteBot.h"
#include "games/scenario/ScenarioWorld.h"

class StealthScenario : public ScenarioWorld<RingBoyGame::Game> {
public:
    explicit StealthScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    RingBoyGame::Player& Boy() const { return *game->player; }

    // Steers the boy along route from the next frame on, as the autoplay does.
    RingBoyGame::RouteBot& PlayRoute(std::vector<RingBoyGame::RouteStep> route) {
        return *world.AddSystem(std::make_unique<RingBoyGame::RouteBot>(*game, std::move(route)));
    }
    // The level's own route from data/Bots.
    RingBoyGame::RouteBot* PlaySolution() {
        std::string error;
        const RingBoyGame::RouteSolution* solution = RingBoyGame::RouteBot::FindSolution(world, Name(), error);
        EXPECT_NE(solution, nullptr) << error;
        return solution ? &PlayRoute(solution->route) : nullptr;
    }
    // Ticks until the boy can be steered (the entry elevator has let him out); whether he can.
    bool UntilSteerable(float maxSeconds = 5) {
        return SecondsUntil(maxSeconds, [&] { return Boy().state == RingBoyGame::Player::State::RUN; });
    }

    RingBoyGame::Enemy* GuardAt(const std::string& path) const { return ComponentAt<RingBoyGame::Enemy>(path); }
};

namespace RingBoyGame {
inline void PrintTo(Player::State state, std::ostream* out) { PrintStateName(state, out); }
inline void PrintTo(Enemy::State state, std::ostream* out) { PrintStateName(state, out); }
inline void PrintTo(Elevator::State state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace RingBoyGame
