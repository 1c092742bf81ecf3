// The park game's bot. The run cannot be lost and the poop flies and slides by itself, so a player's
// one tap (which starts the game's touch tracking) is all it takes; the bot makes it and then keeps
// its finger off the screen, as a steady player does.
#include <memory>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/park/Game.h"

namespace ParkGame {
namespace {

class ParkBot : public engine::WorldSystem {
public:
    explicit ParkBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        const Game* level = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (tapped || !level || !input || level->runState != Game::RunState::RUNNING) return;
        input->Script(0).TapScreen(engine::Screen::SizeOf(&world) * 0.5f);
        tapped = true;
    }

private:
    engine::Ref<Game> game;
    bool tapped = false;
};

std::unique_ptr<engine::WorldSystem> MakeParkBot(engine::World&, BaseGame::BaseGame& base, const std::string&,
                                                 std::string&) {
    auto* level = dynamic_cast<Game*>(&base);
    return level ? std::make_unique<ParkBot>(*level) : nullptr;
}

}  // namespace
}  // namespace ParkGame

FRAMEWORK_REGISTER_LEVEL_BOT(ParkGame::Game, ParkGame::MakeParkBot)
