// The pee levels' bot: a tap starts the walk, and in every spot that is not full yet it holds the
// finger down (the dog stands and pees) until the spot is full, then lifts it and the dog walks on.
// It watches what a player sees (is the dog at a spot, is the spot full) and acts by touch alone.
#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "framework/game/BotFinger.h"
#include "framework/game/LevelBots.h"
#include "games/pee/Game.h"
#include "games/pee/PeeItem.h"

namespace PeeSimulator {
namespace {

class PeeBot : public engine::WorldSystem {
public:
    explicit PeeBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        if (!g || g->HasEnd()) return;
        const PeeItem* spot = g->_currentPeeItem.Get();
        const bool wanted = spot && !spot->IsDone();
        if (finger.IsDown()) {
            // The first press only starts the walk: it is lifted at once.
            if (!wanted || !g->IsGameStart() || !g->_isPee) finger.Up(world);
            return;
        }
        if (!g->IsGameStart() || wanted) finger.Down(world, engine::Screen::SizeOf(&world) * 0.5f);
    }

private:
    engine::Ref<Game> game;
    BaseGame::BotFinger finger;
};

std::unique_ptr<engine::WorldSystem> MakePeeBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                std::string&) {
    return std::make_unique<PeeBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace PeeSimulator

FRAMEWORK_REGISTER_LEVEL_BOT(PeeSimulator::Game, PeeSimulator::MakePeeBot)
