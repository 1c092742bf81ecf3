// The scrubbing bot: rubs each dirty surface in rows a grid cell apart, from its top edge down, each
// row one stroke across, until the game is won.
#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintCanvas.h"
#include "framework/game/LevelBots.h"
#include "games/stencil/Game.h"

namespace StencilGame {
namespace {

class StencilBot : public engine::WorldSystem {
public:
    static constexpr int STROKE_FRAMES = 24;

    explicit StencilBot(Game& game) : game(&game) {}

    // Queues one full pass over the surfaces in a single frame, then holds off while that script
    // runs. If the script ends and the game is still not won, the next frame queues another pass.
    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!g || !input || g->HasEnd() || g->willWin || input->RunningScriptCount() > 0) return;
        for (const engine::Ref<engine::MeshRenderer>& surface : g->_render) {
            const engine::MeshCollider3D* collider = surface ? surface->GetNode()->GetComponent<engine::MeshCollider3D>() : nullptr;
            if (!collider || collider->Vertices().empty()) continue;
            // Starts inside out, so the first vertex sets both corners; the skip above for empty
            // vertices keeps these extremes out of the strokes.
            glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (const glm::vec3& v : collider->Vertices()) {
                const glm::vec3 p = surface->GetNode()->WorldMatrix() * glm::vec4(v, 1);
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            // With a height of 2 and, say, 10 cells, rows lie 0.2 apart, the first 0.1 below the
            // top. A surface of no height gives row 0 and no stroke, since y then starts at low.y.
            const float row = (high.y - low.y) / engine::PaintCanvas::MAXUV_NUMBER;
            engine::ScriptedInput& finger = input->Script(0);
            // Strokes stay a quarter row inside each side and run at the box's lowest z.
            for (float y = high.y - row / 2; y > low.y; y -= row)
                finger.Press({low.x + row / 4, y, low.z}).DragTo({high.x - row / 4, y, low.z}, STROKE_FRAMES).Release().Wait(2);
        }
    }

private:
    engine::Ref<Game> game;
};

std::unique_ptr<engine::WorldSystem> MakeStencilBot(engine::World&, BaseGame::BaseGame& game, const std::string&,
                                                    std::string&) {
    // The cast relies on the bot being registered for StencilGame::Game below.
    return std::make_unique<StencilBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace StencilGame

FRAMEWORK_REGISTER_LEVEL_BOT(StencilGame::Game, StencilGame::MakeStencilBot)
