/*
 * Turns the game's steering value into a sideways shift and reports full steers and landings back
 * to the game. Game::UpdateGame stores the value through UpdateCensor, and the item's own tick
 * eases tfMovingX toward the resulting target.
 */
#include "games/park/PoopItem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "framework/helpers/NodeNames.h"
#include "games/park/Game.h"

namespace ParkGame {

std::string PoopItem::DataFault() const { return tfMovingX ? "" : "tfMovingX: the poop's shifted part is not set"; }

void PoopItem::UpdateCensor(float value) {
    dtalTime = value;
    Game* g = game.Get();
    // Lifts only out of SLIDE, so a full steer in the air does not restart the climb timer.
    if (g && g->GetStatus() == Game::STATUS::SLIDE && (value <= -1 || value >= 1)) g->SetStatus(Game::STATUS::FLYING_UP);
}

void PoopItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    const Game* g = game.Get();
    if (!g) return;
    // With maxMove 1.5, steering -0.5 aims at x = -0.75. During FLYING_UP neither branch runs, so
    // the last target holds until the climb ends.
    if (g->GetStatus() == Game::STATUS::SLIDE) currentPos.x = dtalTime * maxMove;
    else if (g->GetStatus() == Game::STATUS::FLYING) currentPos = glm::vec3(0);
    if (engine::Node* shifted = tfMovingX.Get())
        shifted->SetLocalPosition(glm::mix(shifted->LocalPosition(), currentPos, std::clamp(dt * EASE_RATE, 0.0f, 1.0f)));
}

void PoopItem::OnTriggerEnter3D(engine::Collider3D& other) {
    if (Helpers::LowerName(*other.GetNode()).find("landed") == std::string::npos) return;
    if (Game* g = game.Get()) g->OnLanded();
}

void PoopItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&PoopItem::tfMovingX>("tfMovingX").Field<&PoopItem::maxMove>("maxMove");
}

}  // namespace ParkGame

ENGINE_REGISTER_COMPONENT(ParkGame::PoopItem, "ParkGame.PoopItem")
