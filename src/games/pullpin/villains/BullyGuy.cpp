/*
 * Sorts what the bully sees or touches by role and hands it to the shared Villain moves. Attack
 * and Grab start animations, whose throw and grab events, wired in ListenTo, bring control back
 * here for the actual effect.
 */
#include "games/pullpin/villains/BullyGuy.h"

#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

bool BullyGuy::CheckHitTarget(engine::Node* seen) {
    if (Character* other = FreeCharacterOn(seen)) {
        if (other->GetRole() == ROLE::GIRL) Chase(*other);
        else if (other->GetRole() == ROLE::MAIN_CHAR) Attack(*other);
    }
    return false;  // he looks both ways
}

void BullyGuy::TriggerHitOtherCharacter(Character* other) {
    if (!IsFree(other) || IgnoresContacts()) return;
    if (other->GetRole() == ROLE::MAIN_CHAR) Attack(*other);
    else if (other->GetRole() == ROLE::GIRL) Grab(*other);
}

// Projectile is virtual: a derived kind changes what is thrown without touching the event wiring.
// Its CreatePools must then prepare the matching pool.
void BullyGuy::OnThrowEvent() { ThrowProjectile(Projectile()); }

void BullyGuy::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.ThrowEvent, &BullyGuy::OnThrowEvent);
    Listen(relay.CatchedEvent, &BullyGuy::OnCatchedEvent);
}

void BullyGuy::CreatePools(Game& level) { level.InitializeBoogerPool(); }

Villain::ThrowService BullyGuy::Projectile() const { return &Game::ThrowBooger; }

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::BullyGuy, "PullThePinGame.BullyGuy")
