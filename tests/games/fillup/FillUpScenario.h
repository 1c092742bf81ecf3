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

#include "engine/camera/Screen.h"
#include "framework/game/LevelBots.h"
#include "games/fillup/Box.h"
#include "games/fillup/Game.h"
#include "games/scenario/ScenarioWorld.h"

class FillUpScenario : public ScenarioWorld<FillUpGame::Game> {
public:
    explicit FillUpScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore), seat(world.AddSystem(std::make_unique<Seat>())) {}

    // The level's bot, as the autoplay makes it, from the next frame on; whether there is one.
    bool PlayBot() {
        std::string error;
        std::unique_ptr<engine::WorldSystem> bot = BaseGame::LevelBots::Make(world, *game, Name(), error);
        EXPECT_NE(bot, nullptr) << error;
        seat->bot = std::move(bot);
        return seat->bot != nullptr;
    }
    // The bot stops deciding; a finger it holds stays where it is.
    void StopBot() { seat->bot.reset(); }
    // A finger pressed in the middle of the screen and never lifted.
    void HoldForever() { Finger().PressScreen(engine::Screen::SizeOf(&world) * 0.5f); }

    FillUpGame::Box& BoxAt(int index) const { return *game->boxes.at(static_cast<size_t>(index)).Get(); }

private:
    // Where the bot plays from: the world keeps its systems for good, so the bot sits in one of them.
    struct Seat : engine::WorldSystem {
        void OnFrameBegin(engine::World& w) override {
            if (bot) bot->OnFrameBegin(w);
        }
        std::unique_ptr<engine::WorldSystem> bot;
    };
    Seat* seat;
};

namespace FillUpGame {
inline void PrintTo(Game::STATE state, std::ostream* out) { PrintStateName(state, out); }
}  // namespace FillUpGame
