/*
 * Bobs the bubbles and scores the taps on them. BeginGame fixes each bubble's resting place and
 * the number of pops to win; a touch then searches the item list for a live bubble under the
 * finger, deletes it, reports the score to the host and wins at the target.
 */
#include "games/sample/SampleGame.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "framework/game/GameHost.h"

namespace SampleGame {

// Depth is ignored: for a radius of 0.5, an offset of (0.3, 0.3) gives 0.18 against 0.25 and is a
// hit at any z.
bool Bubble::Contains(const glm::vec3& worldPoint) const {
    const glm::vec3 d = worldPoint - GetNode()->Position();
    return d.x * d.x + d.y * d.y <= radius * radius;
}

void Bubble::BeginGame() {
    GameItem::BeginGame();
    home = GetNode()->LocalPosition();
    phase = 0;
}

void Bubble::UpdateGame(float dt) {
    phase += bobSpeed * dt;
    GetNode()->SetLocalPosition(home + glm::vec3(0, bobHeight * std::sin(phase), 0));
}

void Bubble::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&Bubble::radius>("radius").Field<&Bubble::bobHeight>("bobHeight").Field<&Bubble::bobSpeed>("bobSpeed");
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    score = 0;
    // Zero or less is replaced by the item count: five items need five pops.
    if (CompleteScore <= 0) CompleteScore = static_cast<int>(gameItems.size());
}

void Game::UpdateTouchDown() {
    if (runState != RunState::RUNNING) return;
    for (const auto& ref : gameItems) {
        auto* bubble = dynamic_cast<Bubble*>(ref.Get());
        // A popped bubble can still be in the list, and skipping it keeps it from scoring twice.
        if (!bubble || bubble->IsDeleted() || !bubble->Contains(lastPosition)) continue;
        bubble->Delete();
        ++score;
        // The scoring pattern every mini-game follows: the host's bar, counter and money effect.
        if (::BaseGame::GameHost* host = GetGameView()) {
            host->FillBar(static_cast<float>(score) / static_cast<float>(CompleteScore));
            host->OnUpdateNumber(score, CompleteScore);
            host->OnAddingMoneyEffect(0);
        }
        if (score >= CompleteScore) SetWin();
        // One touch pops one bubble, the first in list order where several overlap.
        return;
    }
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::CompleteScore>("CompleteScore");
}

}  // namespace SampleGame

ENGINE_REGISTER_COMPONENT(SampleGame::Game, "SampleGame.Game")
ENGINE_REGISTER_COMPONENT(SampleGame::Bubble, "SampleGame.Bubble")
