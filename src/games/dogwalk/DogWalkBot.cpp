// The dog walk's bot: it picks, once, the spots of the park farther from every passer-by's route than
// a warning zone reaches, and walks the dog from one to the next with the joystick: press, drag the
// knob toward the spot each frame, lift on arrival, then wait for the poop before the next one. It
// reads the level as a player sees it (where the routes run, where the dog is) and acts by touch alone.
#include <algorithm>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"
#include "framework/game/BotFinger.h"
#include "framework/game/LevelBots.h"
#include "games/dogwalk/DogItem.h"
#include "games/dogwalk/Game.h"
#include "games/dogwalk/WatcherItem.h"

namespace AwkwardGame {
namespace {

class DogWalkBot : public engine::WorldSystem {
public:
    static constexpr float SAFE = 3.5f;     // from any route point: beyond a warning zone's reach
    static constexpr float APART = 2.5f;    // between two spots, and from where the dog starts
    static constexpr float ARRIVED = 0.7f;  // from a spot, units
    static constexpr float GRID = 0.5f;     // candidate spots' spacing
    static constexpr float KNOB = 150;      // pixels the knob is dragged from the press

    DogWalkBot(engine::World& world, Game& game) : game(&game) {
        std::vector<glm::vec2> route;
        std::vector<WatcherItem*> watchers;
        world.FindComponents(watchers);
        for (const WatcherItem* watcher : watchers)
            if (const engine::BezierPath* path = watcher->path.Get())
                for (float d = 0; d <= path->Length(); d += 0.25f) {
                    const glm::vec3 p = path->PointAtDistance(d, engine::EndOfPathInstruction::STOP);
                    route.emplace_back(p.x, p.z);
                }
        const float edge = game.MaxMove / 2 - 1;
        glm::vec2 from = Flat(game.tfMoving->Position());
        std::vector<glm::vec2> candidates;
        for (float x = -edge; x <= edge; x += GRID)
            for (float z = -edge; z <= edge; z += GRID) {
                const glm::vec2 c{x, z};
                const bool safe = std::all_of(route.begin(), route.end(), [&](glm::vec2 r) { return glm::distance(r, c) > SAFE; });
                if (safe) candidates.push_back(c);
            }
        // The nearest safe spot each time, far enough from the last one for the walk to count.
        for (int n = 0; n < game.CompleteScore && !candidates.empty(); ++n) {
            auto best = std::min_element(candidates.begin(), candidates.end(), [&](glm::vec2 a, glm::vec2 b) {
                const bool farA = glm::distance(a, from) >= APART, farB = glm::distance(b, from) >= APART;
                if (farA != farB) return farA;
                return glm::distance(a, from) < glm::distance(b, from);
            });
            from = *best;
            spots.push_back(from);
            std::erase_if(candidates, [&](glm::vec2 c) { return glm::distance(c, from) < APART; });
        }
    }

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        const DogItem* dog = g ? g->_droneItem.Get() : nullptr;
        if (!g || !dog || g->HasEnd() || next >= spots.size()) return;
        const glm::vec2 to = spots[next] - Flat(g->tfMoving->Position());
        const glm::vec2 middle = engine::Screen::SizeOf(&world) * 0.5f;
        if (waiting) {
            // Standing on the spot until the dog has left its poop there.
            if (dog->currentDrop > 0) {
                waiting = false;
                ++next;
            }
            return;
        }
        if (glm::length(to) < ARRIVED) {
            if (finger.IsDown()) finger.Up(world);
            waiting = true;
            return;
        }
        if (!finger.IsDown()) {
            finger.Down(world, middle);
            return;
        }
        // The screen's up is the park's +z, its right +x.
        finger.MoveTo(world, middle + glm::normalize(to) * KNOB);
    }

private:
    static glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

    engine::Ref<Game> game;
    BaseGame::BotFinger finger;
    std::vector<glm::vec2> spots;
    size_t next = 0;
    bool waiting = false;
};

std::unique_ptr<engine::WorldSystem> MakeDogWalkBot(engine::World& world, BaseGame::BaseGame& game, const std::string&,
                                                    std::string&) {
    return std::make_unique<DogWalkBot>(world, static_cast<Game&>(game));
}

}  // namespace
}  // namespace AwkwardGame

FRAMEWORK_REGISTER_LEVEL_BOT(AwkwardGame::Game, AwkwardGame::MakeDogWalkBot)
