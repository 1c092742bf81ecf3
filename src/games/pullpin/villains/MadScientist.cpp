#include "games/pullpin/villains/MadScientist.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

bool MadScientist::IsVictim(Character* other) {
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
    if (animator) animator->ResetTrigger("attack");
    Game* g = game.Get();
    if (!g) return;
    const glm::vec3 from = deadFXPoint ? deadFXPoint->Position() : GetNode()->Position();
    g->ThrowPoison(glm::vec2(from), throwDirection, GetNode());
}

void MadScientist::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.ThrowEvent, &MadScientist::OnThrowEvent);
}

void MadScientist::CreatePools(Game& level) {
    level.InitializePoisonPool();
    level.InitializeExplosionPool();
    level.InitializeDuckPool();
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::MadScientist, "PullThePinGame.MadScientist")
