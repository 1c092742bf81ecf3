// The fill-up levels' bot: it holds a finger down while every nozzle would drop its piece into the
// current box and the box still wants foam, and lifts it otherwise. It reads the level as a player
// watches it (where the nozzles swing, where the box stands, how full it is) and acts by touch alone.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "framework/game/BotFinger.h"
#include "framework/game/LevelBots.h"
#include "games/fillup/Box.h"
#include "games/fillup/Game.h"
#include "games/fillup/Spawner.h"

namespace FillUpGame {
namespace {

class FillUpBot : public engine::WorldSystem {
public:
    // How far inside the box's walls a piece must be dropped, units: pieces bounce on the pile.
    static constexpr float MARGIN = 0.2f;
    // Frames between the bot's decision and the last burst it can still cause (the press or lift is
    // played on the next frame, a lift lasts two).
    static constexpr float LEAD_FRAMES = 2;
    // Pieces poured beyond the capacity, for the ones that bounce out.
    static constexpr int EXTRA_PIECES = 3;

    explicit FillUpBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        const bool pour = g && !g->HasEnd() && ShouldPour(*g);
        if (pour && !finger.IsDown()) {
            const glm::vec2 screen = engine::Screen::SizeOf(&world);
            finger.Down(world, {screen.x * 0.5f, screen.y * 0.3f});
        } else if (!pour && finger.IsDown()) {
            finger.Up(world);
        }
    }

private:
    bool ShouldPour(Game& g) {
        const Box* box = g.currentBox.Get();
        const Spawner* dispenser = g.spawner.Get();
        if (g.state != Game::STATE::PLAYING || !box || !dispenser) return false;
        const auto* inside = box->GetNode()->GetComponent<engine::BoxCollider3D>();
        if (!inside) return false;
        const engine::Node& node = *box->GetNode();
        const glm::vec3 half = inside->Size() * node.LossyScale() * 0.5f;
        const glm::vec3 centre = node.TransformPoint(inside->Center());
        if (box->foamCount + Airborne(g, centre.y + half.y) >= box->MaxFoamContains + EXTRA_PIECES) return false;
        nozzles.resize(dispenser->points.size(), glm::vec3(0));
        bool over = true;
        for (size_t i = 0; i < dispenser->points.size(); ++i) {
            const engine::Node* nozzle = dispenser->points[i].Get();
            if (!nozzle) continue;
            const glm::vec3 now = nozzle->Position();
            // Pieces fall straight down from where the nozzle is when they drop.
            const glm::vec3 ahead = now + (now - nozzles[i]) * LEAD_FRAMES;
            nozzles[i] = now;
            const glm::vec3 d = glm::abs(ahead - centre);
            const glm::vec3 worst = glm::abs(now - centre);
            over = over && glm::max(d.x, worst.x) < half.x - MARGIN && glm::max(d.z, worst.z) < half.z - MARGIN;
        }
        return over;
    }

    // Pieces on their way down, above the rim of the box.
    static int Airborne(Game& g, float rim) {
        int count = 0;
        for (const Helpers::NodePool& pool : g.foamPools)
            for (const engine::Ref<engine::Node>& ref : pool.activeGroup)
                if (const engine::Node* piece = ref.Get();
                    piece && piece->ActiveInHierarchy() && piece->Parent() == g.boxParent.Get() && piece->Position().y > rim)
                    ++count;
        return count;
    }

    engine::Ref<Game> game;
    BaseGame::BotFinger finger;
    std::vector<glm::vec3> nozzles;  // where each nozzle was on the last frame
};

std::unique_ptr<engine::WorldSystem> MakeFillUpBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                   std::string&) {
    return std::make_unique<FillUpBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace FillUpGame

FRAMEWORK_REGISTER_LEVEL_BOT(FillUpGame::Game, FillUpGame::MakeFillUpBot)
