// The flick-pet bot: once a food is loaded and the toilets stand still, it aims the sling at a toilet
// whose pet takes that food (the moving target when none does) and lets go. The sling turns about its
// upright only, so the aim is the toilet's bearing from the sling: the finger goes to the x where the
// aim marker shows that bearing.
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "framework/game/LevelBots.h"
#include "games/flickpet/FoodItem.h"
#include "games/flickpet/Game.h"
#include "games/flickpet/ToiletItem.h"

namespace FlickPetGame {
namespace {

constexpr float AIM_DEPTH = -2;  // the aim marker's z (Game::UpdatePosition)

class FlickPetBot : public engine::WorldSystem {
public:
    static constexpr int HOLD_FRAMES = 4;

    explicit FlickPetBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!g || !input || g->HasEnd() || g->isWin || input->RunningScriptCount() > 0 || !g->canShoot) return;
        const engine::Rigidbody3D* loaded = g->objShoot.Get();
        const FoodItem* food = loaded ? loaded->GetNode()->GetComponent<FoodItem>() : nullptr;
        const engine::Node* sling = g->tfFoodPos.Get();
        const engine::Node* target = Target(*g, food);
        if (!food || !sling || !target) return;
        if (const engine::Node* toilet = g->tfToilet.Get(); glm::length(toilet->LocalPosition()) > 0.01f) return;  // moving
        const glm::vec3 from = sling->Position();
        const glm::vec3 to = target->Position();
        const float x = from.x + (to.x - from.x) / (to.z - from.z) * (AIM_DEPTH - from.z);
        input->Script(0).Press({x, 0, 0}).Wait(HOLD_FRAMES).Release();
    }

private:
    // A toilet whose pet takes the food; the game's moving toilet when none does.
    static const engine::Node* Target(const Game& g, const FoodItem* food) {
        if (food)
            for (const auto& item : g.gameItems)
                if (const auto* toilet = dynamic_cast<const ToiletItem*>(item.Get()); toilet && toilet->type == food->type)
                    return toilet->GetNode();
        return g.tfToilet.Get();
    }

    engine::Ref<Game> game;
};

std::unique_ptr<engine::WorldSystem> MakeFlickPetBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                     std::string&) {
    return std::make_unique<FlickPetBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace FlickPetGame

FRAMEWORK_REGISTER_LEVEL_BOT(FlickPetGame::Game, FlickPetGame::MakeFlickPetBot)
