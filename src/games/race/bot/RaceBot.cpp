// The race's bot: a finger pressed mid-screen and slid up and down, as a player raises and lowers the
// runner. It reads the obstacles on the player's lane (trigger boxes whose node scale is their size,
// standing on their node) and each frame picks the height, within the runner's range, at which the
// runner's box clears every obstacle it is about to meet, preferring money and the height it is at; the
// finger then moves by as much as takes the height target a share of the way there.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchSurface.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/game/LevelBots.h"
#include "framework/helpers/NodeNames.h"
#include "games/race/AutoRoadItem.h"
#include "games/race/Game.h"

namespace RaceGame {
namespace {

constexpr float LOOK_AHEAD = 5;     // units ahead the height is kept clear for
constexpr float LOOK_BEHIND = 0.6f; // an obstacle still beside the runner
constexpr float RUNNER_HEIGHT = 1;  // the runner's box, from its raised part up
constexpr float RUNNER_HALF_WIDTH = 0.4f;
constexpr float MARGIN = 0.25f;
constexpr float HEIGHT_STEP = 0.1f;
constexpr float STEER_SHARE = 0.3f;  // the finger moves every other frame; a full share would overshoot

struct Box {
    glm::vec3 low, high;  // world corners
    bool money = false;
};

class RaceBot : public engine::WorldSystem {
public:
    RaceBot(Game& game, std::vector<Box> boxes) : game(&game), boxes(std::move(boxes)) {}

    void OnFrameBegin(engine::World& world) override {
        Game* level = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        const AutoRoadItem* runner = level ? level->roadItem.Get() : nullptr;
        if (!runner || !input || level->HasEnd() || level->runState != Game::RunState::RUNNING ||
            input->RunningScriptCount() > 0)
            return;
        const glm::vec2 screen = engine::Screen::SizeOf(&world);
        if (!pressed) {
            finger = screen * 0.5f;
            input->Script(0).PressScreen(finger);
            pressed = true;
            return;
        }
        const engine::TouchSurface* surface = engine::TouchSurface::Topmost(world);
        const float plane = surface ? surface->PlaneZ() : 0;
        const float unitsPerPixel =
            (input->ScreenToPlane(finger + glm::vec2(0, 100), plane).y - input->ScreenToPlane(finger, plane).y) / 100;
        if (!(std::abs(unitsPerPixel) > 1e-6f)) return;
        height = PickHeight(runner->GetNode()->Position());
        const float dy = STEER_SHARE * (height - runner->nextPos.y) / AutoRoadItem::speedUp;
        finger.y = std::clamp(finger.y + dy / unitsPerPixel, 1.0f, screen.y - 1);
        input->Script(0).DragToScreen(finger, 1);
    }

private:
    float PickHeight(const glm::vec3& at) const {
        float best = height;
        float bestCost = std::numeric_limits<float>::max();
        const int steps = static_cast<int>(std::lround(AutoRoadItem::MOVEXDISTANCE / HEIGHT_STEP));
        for (int i = 0; i <= steps; ++i) {
            const float h = HEIGHT_STEP * static_cast<float>(i);
            float cost = std::abs(h - height);
            for (const Box& b : boxes) {
                if (b.high.z < at.z - LOOK_BEHIND || b.low.z > at.z + LOOK_AHEAD) continue;
                if (b.high.x < at.x - RUNNER_HALF_WIDTH || b.low.x > at.x + RUNNER_HALF_WIDTH) continue;
                const bool meets = h + RUNNER_HEIGHT + MARGIN > b.low.y && h - MARGIN < b.high.y;
                if (meets) cost += b.money ? -2.0f : 100.0f;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = h;
            }
        }
        return best;
    }

    engine::Ref<Game> game;
    std::vector<Box> boxes;
    bool pressed = false;
    glm::vec2 finger{0};
    float height = 0;
};

std::unique_ptr<engine::WorldSystem> MakeRaceBot(engine::World& world, BaseGame::BaseGame& base, const std::string&,
                                                 std::string& error) {
    auto* level = dynamic_cast<Game*>(&base);
    if (!level) return nullptr;
    if (!level->roadItem) {
        error = "the race has no runner of the player's";
        return nullptr;
    }
    std::vector<engine::Collider3D*> colliders;
    world.FindComponents(colliders);
    std::vector<Box> boxes;
    for (const engine::Collider3D* c : colliders) {
        const engine::Node* node = c->GetNode();
        const std::string name = Helpers::LowerName(*node);
        const bool obstacle = name.find("obstacle") != std::string::npos;
        const bool money = name.find("money") != std::string::npos;
        if (!c->IsTrigger() || (!obstacle && !money)) continue;
        // Level boxes stand on their node: scale is their size, the node the middle of their foot.
        const glm::vec3 at = node->Position(), size = node->LossyScale();
        boxes.push_back({at - glm::vec3(size.x / 2, 0, size.z / 2), at + glm::vec3(size.x / 2, size.y, size.z / 2),
                         money && !obstacle});
    }
    return std::make_unique<RaceBot>(*level, std::move(boxes));
}

}  // namespace
}  // namespace RaceGame

FRAMEWORK_REGISTER_LEVEL_BOT(RaceGame::Game, RaceGame::MakeRaceBot)
