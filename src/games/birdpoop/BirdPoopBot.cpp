// The bird poop bot: it picks the nearest person still walking, flies the flyer with the joystick to
// where that person will be when a poop dropped now reaches them, lifts the finger there and, once the
// running burst is over, taps for a new one. It reads the level as a player sees it (where the people
// walk, where the flyer is) and acts by touch alone.
#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"
#include "framework/game/BotFinger.h"
#include "framework/game/LevelBots.h"
#include "framework/helpers/MovingItemWithPath.h"
#include "games/birdpoop/BirdCharacter.h"
#include "games/birdpoop/DroneItem.h"
#include "games/birdpoop/Game.h"

namespace BirdPoopGame {
namespace {

class BirdPoopBot : public engine::WorldSystem {
public:
    static constexpr float LEAD = 0.45f;    // seconds a poop takes to reach a person, and a little more
    static constexpr float OVER = 0.25f;    // from the aim, units: there
    static constexpr float NEAR = 0.6f;     // still near enough to drop from where it hovers
    static constexpr float KNOB = 150;      // pixels the knob is dragged from the press

    explicit BirdPoopBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        const DroneItem* flyer = g ? g->_droneItem.Get() : nullptr;
        if (!g || !flyer || g->HasEnd()) return;
        glm::vec2 aim{0};
        if (!Aim(world, *g, aim)) {
            if (finger.IsDown()) finger.Up(world);
            return;
        }
        const glm::vec3 at = g->tfMoving->Position();
        const glm::vec2 to = aim - glm::vec2(at.x, at.z);
        const glm::vec2 middle = engine::Screen::SizeOf(&world) * 0.5f;
        if (finger.IsDown()) {
            if (glm::length(to) < OVER || tapping) {
                finger.Up(world);
                tapping = false;
            } else {
                finger.MoveTo(world, middle + glm::normalize(to) * KNOB);
            }
            return;
        }
        if (glm::length(to) > NEAR) {
            finger.Down(world, middle);
        } else if (flyer->currentDrop >= DroneItem::MAXDROP) {
            finger.Down(world, middle);  // a tap: a new burst where it hovers
            tapping = true;
        }
    }

private:
    // Where the nearest person still walking will be as a poop dropped now reaches them.
    bool Aim(engine::World& world, const Game& g, glm::vec2& aim) const {
        const glm::vec3 at = g.tfMoving->Position();
        float best = std::numeric_limits<float>::max();
        world.ForEachComponent<BirdCharacter>([&](const BirdCharacter& person) {
            const Helpers::MovingItemWithPath* walker = person._movingItem.Get();
            const engine::BezierPath* path = walker ? walker->path.Get() : nullptr;
            if (person.isDie || !path) return;
            const glm::vec3 then = path->PointAtDistance(walker->distanceTravelled + walker->speed * LEAD,
                                                         walker->endOfPathInstruction);
            const float d = glm::distance(glm::vec2(then.x, then.z), glm::vec2(at.x, at.z));
            if (d < best) {
                best = d;
                aim = {then.x, then.z};
            }
        });
        return best < std::numeric_limits<float>::max();
    }

    engine::Ref<Game> game;
    BaseGame::BotFinger finger;
    bool tapping = false;
};

std::unique_ptr<engine::WorldSystem> MakeBirdPoopBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                     std::string&) {
    return std::make_unique<BirdPoopBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace BirdPoopGame

FRAMEWORK_REGISTER_LEVEL_BOT(BirdPoopGame::Game, BirdPoopGame::MakeBirdPoopBot)
