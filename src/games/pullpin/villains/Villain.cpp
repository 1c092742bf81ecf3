/*
 * Carries out the timed and animation-driven moments that villains share. Chase, Attack and Grab
 * store the target and set a state; Carry and Punch later read that target back, while
 * ThrowProjectile uses the direction Attack worked out. One ticker serves both the dissolve after
 * death and the countdown after a grab, so entering either state sets it to zero. BeginGame has to
 * run first, since it prepares the dissolve and subscribes to the animation events.
 */
#include "games/pullpin/villains/Villain.h"

#include <algorithm>

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"
#include "shell/persistence/Logger.h"

namespace PullThePinGame {

void Villain::BeginGame() {
    Character::BeginGame();
    dissolve.Begin(meshRenderer.Get(), dissolveTexture.Get());
    if (!catcher && animator) catcher = animator->GetNode()->GetComponent<Characters::HumanAnimationCatcher>();
    // Comparing with the relay already listened to keeps a repeated BeginGame from subscribing
    // twice, which would run each handler twice for one event.
    if (Characters::HumanAnimationCatcher* relay = catcher.Get(); relay && listenedCatcher != relay) {
        listenedCatcher = relay;
        ListenTo(*relay);
    }
    if (Game* g = game.Get()) CreatePools(*g);
}

void Villain::UpdateGame(float dt) {
    Character::UpdateGame(dt);
    if (state == STATE::DEAD) {
        if (IsDeleted()) return;
        // With dt 0.5 the ticker goes 0.5, 1, 1.5, 2: the dissolve amount is 0.5 at 1.5 and 1 at
        // 2, when the villain is deleted. The cap keeps a long frame from asking for an amount
        // above 1.
        ticker = std::min(ticker + dt, DISAPPEAR_TIMER);
        if (ticker > 1) dissolve.SetAmount(ticker - 1);
        if (ticker >= DISAPPEAR_TIMER) Delete();
    } else if (state == STATE::GRAB && ticker < FINISH_TIMER) {
        ticker += dt;
        if (ticker >= FINISH_TIMER) SetLose();
    }
}

void Villain::TriggerDead() {
    if (state == STATE::DEAD) return;
    Character::TriggerDead();
    // Restarts the clock only if the base class really entered DEAD. The early return above keeps
    // a second death from starting the dissolve over.
    if (state == STATE::DEAD) ticker = 0;
}

void Villain::TriggerHitDeadZone() {
    Character::TriggerHitDeadZone();
    // Removal is immediate here, with no dissolve; the IsDeleted check in UpdateGame keeps a dead
    // villain from being deleted again.
    Delete();
}

Character* Villain::FreeCharacterOn(engine::Node* node) {
    Character* other = node ? node->GetComponent<Character>() : nullptr;
    return IsFree(other) ? other : nullptr;
}

void Villain::Chase(Character& victim) {
    target = &victim;
    // Worked out from startSpeed, not from the current speed, so repeated chases do not multiply:
    // a startSpeed of 0.5 gives 2 each time.
    speed = startSpeed * CHASE_SPEED;
    LookAtPos(victim.GetNode()->Position());
    SetState(STATE::CHASING);
}

void Villain::Attack(Character& victim) {
    const glm::vec3 at = victim.GetNode()->Position();
    LookAtPos(at);
    SetState(STATE::ATTACK);
    ticker = 0;
    const glm::vec3 from = display ? display->Position() : GetNode()->Position();
    // A target exactly at the throwing point gives a zero vector, which cannot be normalized, so
    // the villain's own direction is used instead.
    throwDirection = at == from ? glm::vec3(direction, 0) : glm::normalize(at - from);
    target = &victim;
}

void Villain::Grab(Character& girl) {
    LookAtPos(girl.GetNode()->Position());
    target = &girl;
    SetState(STATE::GRAB);
    ticker = 0;
}

void Villain::Carry(bool guarded) {
    Character* victim = target.Get();
    engine::Node* model = victim ? victim->display.Get() : nullptr;
    engine::Node* hands = dummyParents.Get();
    if (!model || !hands) {
        if (!guarded) return;
        Tarvex::Logger::Error(GetNode()->Name() + ": cannot carry off " +
                              (!victim ? "a grabbed character that is gone" : !model ? "a character without a model"
                                                                                     : "without dummyParents"));
        if (!HasEnd()) SetLose();
        return;
    }
    model->SetParent(hands, false);
    victim->TriggerDetected();
}

void Villain::Punch() {
    Character* victim = target.Get();
    if (!victim) return;
    victim->TriggerDead();
    // Without a game or a deadFXPoint only the effect is skipped; the victim has died all the
    // same.
    if (Game* g = game.Get(); g && victim->deadFXPoint) g->GenerateHitFXAt(victim->deadFXPoint->Position());
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
}

void Villain::ThrowProjectile(ThrowService service) {
    Game* g = game.Get();
    if (!g) return;
    // Starts from the villain's own node when there is no deadFXPoint. The direction dates from
    // Attack, so a target that has moved since is not followed.
    const glm::vec3 from = deadFXPoint ? deadFXPoint->Position() : GetNode()->Position();
    (g->*service)(glm::vec2(from), throwDirection, GetNode());
}

void Villain::ClearAttackTrigger() {
    if (animator) animator->ResetTrigger("attack");
}

bool Villain::IgnoresContacts() const {
    return isWaitingLose || state == STATE::WIN || state == STATE::ATTACK || state == STATE::DEAD;
}

void Villain::Describe(engine::TypeBuilder& t) {
    Character::Describe(t);
    t.Field<&Villain::meshRenderer>("meshRenderer")
        .Field<&Villain::dissolveTexture>("dissolveTexture")
        .Field<&Villain::catcher>("catcher")
        .Field<&Villain::dummyParents>("dummyParents");
}

}  // namespace PullThePinGame
