/*
 * Adds the muzzle to the prisoner's level data; the change in behaviour is the GuardsCarry
 * override.
 */
#include "games/pullpin/villains/Solider.h"

#include "engine/data/TypeRegistry.h"

namespace PullThePinGame {

void Solider::Describe(engine::TypeBuilder& t) {
    Prisoner::Describe(t);
    t.Field<&Solider::bulletPoint>("bulletPoint");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Solider, "PullThePinGame.Solider")
