/*
 * Adds the girl's reactions on top of Character: nearly every override runs the base behaviour
 * first, then sets a face, changes layer or reports to the level. Reaching her counts a target
 * through Game::CheckTarget, while her death or a dead zone loses the level. Her slap's hit comes
 * from the animation relay on the model's node, which BeginGame hooks up and OnSlapEnd passes on
 * to slapCallback.
 */
#include "games/pullpin/Human.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void Human::BeginGame() {
    engine::Node* model = animator ? animator->GetNode() : nullptr;
    catcher = model ? model->GetComponent<Characters::HumanAnimationCatcher>() : nullptr;
    characterHandler = model ? model->GetComponent<Characters::CharacterLook>() : nullptr;
    // Remembering the relay keeps a repeated BeginGame from adding a second listener, which would
    // run slapCallback twice per slap. The Ref makes the listener harmless once she is gone.
    if (Characters::HumanAnimationCatcher* relay = catcher.Get(); relay && listenedCatcher != relay) {
        listenedCatcher = relay;
        const engine::Ref<Human> self(this);
        relay->SlapHitEvent.AddListener([self](const engine::CallArg&) {
            if (Human* h = self.Get()) h->OnSlapEnd();
        });
    }
    Character::BeginGame();
}

// Tests the resulting state as well as the request, so her body is frozen only if the base call
// really left her DETECTED.
void Human::SetState(STATE value) {
    Character::SetState(value);
    if (value == STATE::DETECTED && state == STATE::DETECTED && body) body->SetBodyType(engine::BodyType2D::STATIC);
}

// Contacts while either one is falling are ignored, as are roles other than the hero and the
// villain.
void Human::TriggerHitOtherCharacter(Character* other) {
    if (!other || IsFalling() || other->IsFalling()) return;
    const ROLE role = other->GetRole();
    if (role != ROLE::MAIN_CHAR && role != ROLE::BAD_BOY) return;
    LookAtPos(other->GetNode()->Position());
    SetState(STATE::IDLE);
    SetFace(role == ROLE::MAIN_CHAR ? Characters::FaceID::HAPPY : Characters::FaceID::SAD);
}

// Accepts the hero, or anyone tied up whatever the role.
bool Human::CheckHitTarget(engine::Node* target) {
    Character* other = target ? target->GetComponent<Character>() : nullptr;
    if (!other || (other->GetRole() != ROLE::MAIN_CHAR && !other->IsTiedUp())) return false;
    LookAtPos(target->Position());
    // Must be tested before the speed is raised below, or a standing girl would not switch to
    // walking.
    if (speed == 0) {
        lastState = STATE::WALK;
        SetState(STATE::WALK);
    }
    // Computed from startSpeed, so repeated sightings do not add up: a startSpeed of 1 gives 3
    // every time.
    speed = startSpeed * 3;
    return true;
}

void Human::TriggerWin() {
    Character::TriggerWin();
    SetFace(Characters::FaceID::HAPPY);
    if (Game* g = game.Get()) g->CheckTarget();
    MoveToGhostLayer();
}

void Human::TriggerDetected() {
    Character::TriggerDetected();
    MoveToGhostLayer();
}

// A slap already under way is not restarted.
void Human::TriggerSlap() {
    if (state == STATE::SLAP) return;
    Character::TriggerSlap();
    SetFace(Characters::FaceID::ANGRY);
}

void Human::TriggerDead() {
    Character::TriggerDead();
    SetLose();
}

void Human::TriggerHitDeadZone() {
    Character::TriggerHitDeadZone();
    SetLose();
}

void Human::OnSlapEnd() {
    if (slapCallback) slapCallback();
}

void Human::Describe(engine::TypeBuilder& t) {
    Character::Describe(t);
    t.Operation<&Human::OnSlapEnd>("OnSlapEnd");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Human, "PullThePinGame.Human")
