/*
 * Drives an animal through chase, maul and recovery. Sight leads to CheckHitTarget, which starts
 * the chase; contact leads to TriggerHitOtherCharacter, which starts the attack; the animation's
 * hit event then kills the target kept since, and UpdateGame ends the attack by time. The
 * remaining overrides add the level's win and lose rules for an animal that counts as a target.
 */
#include "games/pullpin/villains/Animal.h"

#include "engine/data/TypeRegistry.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

void Animal::UpdateGame(float dt) {
    Villain::UpdateGame(dt);
    if (state != STATE::ATTACK) return;
    ticker += dt;
    // Recovery hangs on the clock alone, so the animal moves on even if the hit event never comes.
    // One placed with speed 0 goes back to standing.
    if (ticker >= ATTACK_TIMER) SetState(speed != 0 ? STATE::WALK : STATE::IDLE);
}

bool Animal::CheckHitTarget(engine::Node* seen) {
    Character* other = FreeCharacterOn(seen);
    // The role must be strictly lower, so two tigers ignore each other.
    if (!other || !CanBeatTarget(other->GetRole())) return false;
    const glm::vec3 at = other->GetNode()->Position();
    const glm::vec3 own = GetNode()->Position();
    LookAtPos(at);
    SetState(STATE::CHASING);
    ticker = 0;
    target = other;
    other->TriggerPanic();
    // Mirrors the animal's position through the victim: with the animal at x 2 and the victim at x
    // 5, the victim looks at x 8.
    other->LookAtPos(at + (at - own));  // its back to the animal
    return false;  // it looks both ways
}

void Animal::TriggerHitOtherCharacter(Character* other) {
    if (IsAttacking() || !IsFree(other) || !CanBeatTarget(other->GetRole())) return;
    LookAtPos(other->GetNode()->Position());
    SetState(STATE::ATTACK);
    Roar();
    ticker = 0;
    target = other;
    // Stops the victim where it was caught, as the kill waits for the hit frame.
    other->SetSpeed(0);
    // An animal walks on after a maul: its attack must not freeze it the way a villain's does.
    isWaitingLose = false;
}

void Animal::OnAttackHitEvent() {
    ClearAttackTrigger();
    Character* victim = target.Get();
    if (!victim) return;
    victim->TriggerDead();
    if (Game* g = game.Get(); g && victim->deadFXPoint) g->GenerateHitFXAt(victim->deadFXPoint->Position());
}

void Animal::TriggerDead() {
    // Tested before the base call, which may change the state, so the roar and the loss come once.
    if (state == STATE::DEAD) return;
    Villain::TriggerDead();
    Roar();
    if (IsTarget()) SetLose();
}

void Animal::TriggerHitDeadZone() {
    Villain::TriggerHitDeadZone();
    if (IsTarget()) SetLose();
}

void Animal::TriggerWin() {
    Villain::TriggerWin();
    if (!IsTarget()) return;
    // Reaching the pet counts first; then it leaves the layer on which others meet it.
    if (Game* g = game.Get()) g->CheckTarget();
    MoveToGhostLayer();
}

void Animal::TriggerDetected() {
    Villain::TriggerDetected();
    if (IsTarget()) MoveToGhostLayer();  // caught, as the girl is: out of everyone's reach
}

void Animal::Roar() {
    if (ANIMAL_ROAR != ExSoundIDs::EMPTY) PlaySound(ANIMAL_ROAR);
}

void Animal::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.AttackHitEvent, &Animal::OnAttackHitEvent);
}

void Animal::CreatePools(Game& level) { level.InitializeExplosionPool(); }

void Animal::Describe(engine::TypeBuilder& t) {
    Villain::Describe(t);
    t.Field<&Animal::ANIMAL_ROAR>("ANIMAL_ROAR");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Animal, "PullThePinGame.Animal")
ENGINE_REGISTER_COMPONENT(PullThePinGame::Tiger, "PullThePinGame.Tiger")
ENGINE_REGISTER_COMPONENT(PullThePinGame::Bear, "PullThePinGame.Bear")
