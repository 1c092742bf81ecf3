/*
 * Passes each collision to KillOnContact and, for spikes that work once, turns the node off after
 * a kill.
 */
#include "games/pullpin/hazards/GroundSkipes.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/hazards/ContactKill.h"

namespace PullThePinGame {

void GroundSkipes::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A touch that kills nobody does not use the spikes up, as isDisappear counts only after a
    // kill.
    if (KillOnContact(*this, collision) && isDisappear) GetNode()->SetActive(false);
}

void GroundSkipes::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&GroundSkipes::isDisappear>("isDisappear")
        .Field<&GroundSkipes::tfDisplay>("tfDisplay")
        .Field<&GroundSkipes::scaleSize>("scaleSize");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::GroundSkipes, "PullThePinGame.GroundSkipes")
