#pragma once
// One headless play of a pull-the-pin level (ScenarioWorld) with the level bot: the level's solution, a
// solution written in the test, or touches queued at world points.
//
//   LevelScenario run("PullPin02");
//   run.Play({{.pin = "Pins/Lift"}});
//   run.Seconds(0.6f);
//   EXPECT_EQ(run.PinAt("Pins/Lift")->state, Pin::STATE::ACTIVE);
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/Pin.h"
#include "games/pullpin/bot/LevelBot.h"
#include "games/scenario/ScenarioWorld.h"

class LevelScenario : public ScenarioWorld<PullThePinGame::Game> {
public:
    // seed: the world's random source (what a spawner picks, for one). framesBefore: empty frames the
    // world runs before the level loads (ScenarioWorld): a level whose solution only just works does not
    // survive another phase of the physics step.
    explicit LevelScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    // Plays steps from the next frame on, as the bot does, beside any bot already playing.
    PullThePinGame::LevelBot& Play(std::vector<PullThePinGame::BotStep> steps) {
        return *world.AddSystem(std::make_unique<PullThePinGame::LevelBot>(Name(), std::move(steps)));
    }
    // The level's own solution from data/Bots.
    PullThePinGame::LevelBot* PlaySolution() {
        std::string error;
        const PullThePinGame::BotSolution* solution = PullThePinGame::LevelBot::FindSolution(world, Name(), error);
        EXPECT_NE(solution, nullptr) << error;
        return solution ? &Play(solution->steps) : nullptr;
    }

    PullThePinGame::Pin* PinAt(const std::string& path) const { return ComponentAt<PullThePinGame::Pin>(path); }
    PullThePinGame::Character* CharacterAt(const std::string& path) const {
        return ComponentAt<PullThePinGame::Character>(path);
    }
};

// States by name in failure messages.
namespace PullThePinGame {
inline void PrintTo(Pin::STATE state, std::ostream* out) { PrintStateName(state, out); }
inline void PrintTo(Character::STATE state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace PullThePinGame
