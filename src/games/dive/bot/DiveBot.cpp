// The dive's bot: a tap for each dive, as a player times it. On a timing level it taps when the
// sliding toilet will be at the middle of its track as the tap lands (the toilet stops where it is when
// the diver jumps); on a steering level it taps as soon as the diver waits and keeps its finger still,
// so the diver lands in the middle.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/dive/Game.h"
#include "games/dive/TargetMoving.h"

namespace DiveGame {
namespace {

constexpr int LEAD_FRAMES = 2;     // from the tap's queueing to the game seeing the press
constexpr float TOLERANCE = 0.3f;  // share of the game's hit radius the toilet may be off

class DiveBot : public engine::WorldSystem {
public:
    explicit DiveBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* level = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!level || !input || level->HasEnd() || input->RunningScriptCount() > 0) return;
        if (level->_status != Game::Status::READY_TARGET) {
            tapped = false;
            return;
        }
        if (tapped) return;
        if (level->isJumpCorrect && !TargetComing(*level, world.GetTime().deltaTime)) return;
        input->Script(0).TapScreen(engine::Screen::SizeOf(&world) * 0.5f);
        tapped = true;
    }

private:
    // Whether the toilet will be within the tolerance of the middle LEAD_FRAMES from now.
    static bool TargetComing(const Game& level, float dt) {
        const TargetMoving* target = level._tartgetMove.Get();
        if (!target || !target->isPlay) return false;
        float place = target->currentPos;
        bool up = target->isUp;
        for (int i = 0; i < LEAD_FRAMES; ++i) {
            place += (up ? 1 : -1) * target->speed * dt;
            if (place >= 1) up = false;
            if (place <= 0) up = true;
            place = std::clamp(place, 0.0f, 1.0f);
        }
        return std::abs(target->TrackZ(place)) < TOLERANCE * level.detalDistance;
    }

    engine::Ref<Game> game;
    bool tapped = false;
};

std::unique_ptr<engine::WorldSystem> MakeDiveBot(engine::World&, BaseGame::BaseGame& base, const std::string&,
                                                 std::string&) {
    auto* level = dynamic_cast<Game*>(&base);
    return level ? std::make_unique<DiveBot>(*level) : nullptr;
}

}  // namespace
}  // namespace DiveGame

FRAMEWORK_REGISTER_LEVEL_BOT(DiveGame::Game, DiveGame::MakeDiveBot)
