/*
 * Chases both the girl and the hero on sight, and decides between punch and grab only on contact.
 * The animation events registered in ListenTo then carry out the punch or the carry.
 */
#include "games/pullpin/villains/Prisoner.h"

#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

bool Prisoner::CheckHitTarget(engine::Node* seen) {
    Character* other = FreeCharacterOn(seen);
    if (other && (other->GetRole() == ROLE::GIRL || other->GetRole() == ROLE::MAIN_CHAR)) Chase(*other);
    return false;  // he looks both ways
}

void Prisoner::TriggerHitOtherCharacter(Character* other) {
    if (!IsFree(other) || IgnoresContacts()) return;
    if (other->GetRole() == ROLE::MAIN_CHAR) Attack(*other);
    else if (other->GetRole() == ROLE::GIRL) Grab(*other);
    else return;
    // Reached only after an attack or a grab has been requested; contact with other roles returns
    // above and leaves the pins alone.
    if (Game* g = game.Get()) g->TriggerLockedPins();
}

void Prisoner::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.PunchHitEvent, &Prisoner::OnPunchHitEvent);
    Listen(relay.CatchedEvent, &Prisoner::OnCatchedEvent);
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Prisoner, "PullThePinGame.Prisoner")
