// The find-the-germs bot: strokes the finger so that the glass comes over the next germ, then holds
// still until it bursts. Each stroke aims at where the germ is from where the glass is now, so the
// rig's limits and any overshoot are taken up by the next stroke.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/findgerm/Game.h"
#include "games/findgerm/GermItem.h"

namespace FindGermGame {
namespace {

class FindGermBot : public engine::WorldSystem {
public:
    static constexpr int STROKE_FRAMES = 8;
    static constexpr float NEAR_ENOUGH = 0.12f;  // world units from the glass's middle to the germ

    FindGermBot(Game& game, engine::Node& glass) : game(&game), glass(&glass) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        engine::Node* lens = glass.Get();
        engine::Node* rig = g ? g->tfVirusCamera.Get() : nullptr;
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!g || !lens || !rig || !input || g->HasEnd() || input->RunningScriptCount() > 0) return;
        const GermItem* germ = Next(*g);
        if (!germ) return;
        const glm::vec3 miss = germ->GetNode()->Position() - lens->Position();
        if (std::hypot(miss.x, miss.y) < NEAR_ENOUGH) return;
        // A finger's unit turns the rig `speed` degrees, which moves the glass by its arm times that
        // angle: the finger goes the miss divided by that.
        const float arm = glm::distance(rig->Position(), lens->Position());
        const float perUnit = arm * glm::radians(g->speed);
        if (perUnit <= 0) return;
        const glm::vec3 from(0, 0, 0);
        const glm::vec3 stroke(miss.x / perUnit, miss.y / perUnit, 0);
        input->Script(0).Press(from).DragTo(from + stroke, STROKE_FRAMES).Release();
    }

private:
    static const GermItem* Next(const Game& g) {
        for (const auto& item : g.gameItems)
            if (const auto* germ = dynamic_cast<const GermItem*>(item.Get()); germ && !germ->isDeath) return germ;
        return nullptr;
    }

    engine::Ref<Game> game;
    engine::Ref<engine::Node> glass;
};

engine::Node* FindGlass(engine::Node& node) {
    if (IsGlass(node)) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (engine::Node* found = FindGlass(*node.Child(i))) return found;
    return nullptr;
}

std::unique_ptr<engine::WorldSystem> MakeFindGermBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                     std::string& error) {
    auto& g = static_cast<Game&>(game);
    engine::Node* rig = g.tfVirusCamera.Get();
    engine::Node* glass = rig ? FindGlass(*rig) : nullptr;
    if (!glass) {
        error = "the germs' rig carries no glass";
        return nullptr;
    }
    return std::make_unique<FindGermBot>(g, *glass);
}

}  // namespace
}  // namespace FindGermGame

FRAMEWORK_REGISTER_LEVEL_BOT(FindGermGame::Game, FindGermGame::MakeFindGermBot)
