/*
 * Throws poison at the girl or the hero, from sight or contact alike. Both paths filter through
 * IsVictim and start the attack; the bottle leaves only at the animation's throw event.
 */
#include "games/pullpin/villains/MadScientist.h"

#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

bool MadScientist::IsVictim(Character* other) {
    // Sight may find nobody and pass null, so this test has to come before the role is read.
    if (!IsFree(other)) return false;
    const ROLE role = other->GetRole();
    return role == ROLE::GIRL || role == ROLE::MAIN_CHAR;
}

bool MadScientist::CheckHitTarget(engine::Node* seen) {
    if (Character* other = FreeCharacterOn(seen); IsVictim(other)) Attack(*other);
    return false;  // he looks both ways
}

void MadScientist::TriggerHitOtherCharacter(Character* other) {
    if (isWaitingLose || IsAttacking() || !IsVictim(other)) return;
    Attack(*other);
}

void MadScientist::OnThrowEvent() {
    ClearAttackTrigger();
    ThrowProjectile(&Game::ThrowPoison);
}

void MadScientist::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.ThrowEvent, &MadScientist::OnThrowEvent);
}

// One throw draws on three pools: the bottle, its burst and the ducks its victims become.
void MadScientist::CreatePools(Game& level) {
    level.InitializePoisonPool();
    level.InitializeExplosionPool();
    level.InitializeDuckPool();
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::MadScientist, "PullThePinGame.MadScientist")
