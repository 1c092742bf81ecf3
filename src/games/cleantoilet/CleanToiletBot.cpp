// The operation's bot: taps to begin, draws the knife down and the needle up in slow strokes (each
// frame's step well under the level's DeltaMoving, so every one counts), taps to pull the blockage
// out, and taps the owner once the camera is back.
#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/cleantoilet/CharacterItem.h"
#include "games/cleantoilet/Game.h"
#include "games/cleantoilet/PipeItem.h"

namespace CleanToilet {
namespace {

class CleanToiletBot : public engine::WorldSystem {
public:
    static constexpr int STROKE_FRAMES = 30;
    static constexpr int PAUSE_FRAMES = 20;

    explicit CleanToiletBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        const PipeItem* pipe = g ? g->pipe.Get() : nullptr;
        if (!g || !pipe || !input || g->HasEnd() || input->RunningScriptCount() > 0) return;
        engine::ScriptedInput& finger = input->Script(0);
        // Strokes go over the pipe, where the close-up camera looks; the height per frame stays under
        // the counted limit whichever way the stroke goes.
        const glm::vec3 pipeAt = pipe->GetNode()->Position();
        const float step = g->DeltaMoving * 0.5f;
        const glm::vec3 top = pipeAt + glm::vec3(0.6f, step * STROKE_FRAMES * 0.5f, 0);
        const glm::vec3 bottom = pipeAt + glm::vec3(0.6f, -step * STROKE_FRAMES * 0.5f, 0);
        switch (g->currentStatus) {
            case Game::STATUS::WAITING:
            case Game::STATUS::KNIFE_WAIT: finger.Tap(pipeAt + glm::vec3(0.6f, 0, 0)).Wait(PAUSE_FRAMES); break;
            case Game::STATUS::KNIFE: finger.Press(top).DragTo(bottom, STROKE_FRAMES).Release().Wait(PAUSE_FRAMES); break;
            case Game::STATUS::STITCH: finger.Press(bottom).DragTo(top, STROKE_FRAMES).Release().Wait(PAUSE_FRAMES); break;
            case Game::STATUS::END_ANIMATION:
                if (const CharacterItem* owner = g->_char.Get()) finger.Tap(owner->GetNode()->Position()).Wait(PAUSE_FRAMES * 3);
                break;
            default: break;  // the game's own sequences run
        }
    }

private:
    engine::Ref<Game> game;
};

std::unique_ptr<engine::WorldSystem> MakeCleanToiletBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                        std::string&) {
    return std::make_unique<CleanToiletBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace CleanToilet

FRAMEWORK_REGISTER_LEVEL_BOT(CleanToilet::Game, CleanToilet::MakeCleanToiletBot)
