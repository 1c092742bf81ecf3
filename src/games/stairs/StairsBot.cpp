// The poop-jet stairs' bot: a tap starts the run; then it watches the course around the duck as a
// player does (the tops of the floors, crates and pipes under it and those it will pass over in the
// next moments) and taps for a kick whenever something under or ahead of the duck stands higher than
// what is under its middle, the duck is not yet a margin above it and it is no longer rising fast.
// It acts by touch alone.
#include <algorithm>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "framework/game/BotFinger.h"
#include "framework/game/LevelBots.h"
#include "games/stairs/CharacterItem.h"
#include "games/stairs/Game.h"

namespace StairPoop {
namespace {

class StairsBot : public engine::WorldSystem {
public:
    static constexpr float AHEAD_SECONDS = 0.45f;  // how far ahead the duck must already be high enough
    static constexpr float BEHIND = 0.35f;         // units behind its middle still under it
    static constexpr float MARGIN = 0.25f;         // over the highest top, units
    static constexpr float RISING = 1.5f;          // units/s up: no kick needed yet

    StairsBot(engine::World& world, Game& game) : game(&game) {
        std::vector<engine::BoxCollider3D*> boxes;
        world.FindComponents(boxes);
        for (const engine::BoxCollider3D* box : boxes) {
            const std::string& name = box->GetNode()->Name();
            if (box->IsTrigger() || (name != "Floor" && name != "Obstacle" && name != "Pipe")) continue;
            const engine::Node& node = *box->GetNode();
            const glm::vec3 half = box->Size() * node.LossyScale() * 0.5f;
            const glm::vec3 centre = node.TransformPoint(box->Center());
            solids.push_back({centre.z - half.z, centre.z + half.z, centre.y + half.y});
        }
    }

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        if (!g || g->HasEnd() || g->_willEnd || g->willStart) return;
        if (finger.IsDown()) {
            finger.Up(world);
            return;
        }
        if (!g->hasStart || NeedsKick(*g)) finger.Down(world, engine::Screen::SizeOf(&world) * 0.5f);
    }

private:
    struct Solid {
        float fromZ, toZ, top;
    };

    bool NeedsKick(const Game& g) const {
        const engine::Rigidbody3D* body = g._charBody.Get();
        const CharacterItem* character = g.charItem.Get();
        if (!body || !character || character->listFoods.empty()) return false;
        const glm::vec3 at = body->GetNode()->Position();
        if (body->Velocity().y > RISING) return false;
        const float ahead = at.z + g.speed * AHEAD_SECONDS;
        // What stands under its middle, and the highest of what is under or ahead of any part of it.
        const float ground = Highest(at.z - STEP, at.z + STEP);
        const float highest = Highest(at.z - BEHIND, ahead);
        return highest > ground + STEP && at.y - FEET < highest + MARGIN;
    }

    // The highest top of the solids over [fromZ, toZ]; far below everything where there is none.
    float Highest(float fromZ, float toZ) const {
        float highest = -1e9f;
        for (const Solid& s : solids)
            if (s.toZ > fromZ && s.fromZ < toZ) highest = std::max(highest, s.top);
        return highest;
    }

    static constexpr float FEET = 0.3f;   // the duck's box reaches this far below its middle
    static constexpr float STEP = 0.05f;  // a top higher than the ground by less is the same ground

    engine::Ref<Game> game;
    BaseGame::BotFinger finger;
    std::vector<Solid> solids;
};

std::unique_ptr<engine::WorldSystem> MakeStairsBot(engine::World& world, BaseGame::BaseGame& game, const std::string&,
                                                   std::string&) {
    return std::make_unique<StairsBot>(world, static_cast<Game&>(game));
}

}  // namespace
}  // namespace StairPoop

FRAMEWORK_REGISTER_LEVEL_BOT(StairPoop::Game, StairPoop::MakeStairsBot)
