// The sort game's bot: looks at the sign over the front person's head and, once they have stepped up,
// swipes toward the toilet with that sign whenever the side shown is another.
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/game/LevelBots.h"
#include "games/sort/CharacterItem.h"
#include "games/sort/Game.h"
#include "games/sort/ToiletItem.h"

namespace SortGame {
namespace {

class SortBot : public engine::WorldSystem {
public:
    static constexpr int SWIPE_FRAMES = 6;

    explicit SortBot(Game& game) : game(&game) {}

    void OnFrameBegin(engine::World& world) override {
        Game* g = game.Get();
        auto* input = world.GetSystem<engine::InputSystem>();
        if (!g || !input || g->HasEnd() || input->RunningScriptCount() > 0) return;
        const CharacterItem* front = g->Front();
        const ToiletItem* right = g->toilet1.Get();
        if (!front || !right || !front->isReady || !g->waitTurn || g->willWin) return;
        const int side = right->_type == front->_type ? 1 : -1;
        if (g->OpenRight() == side) return;
        const glm::vec3 from = front->GetNode()->Position() + glm::vec3(0, 0.8f, 0);
        input->Script(0).Press(from).DragTo(from + glm::vec3(static_cast<float>(side), 0, 0), SWIPE_FRAMES).Release();
    }

private:
    engine::Ref<Game> game;
};

std::unique_ptr<engine::WorldSystem> MakeSortBot(engine::World&, BaseGame::BaseGame& game, const std::string&, std::string&) {
    return std::make_unique<SortBot>(static_cast<Game&>(game));
}

}  // namespace
}  // namespace SortGame

FRAMEWORK_REGISTER_LEVEL_BOT(SortGame::Game, SortGame::MakeSortBot)
