/*
 * Drives the hero's reactions to what he sees and touches, mostly by switching the state he shares
 * with Character. BeginGame links him to the animation relay on the animator's node, and the
 * relay's events finish what a state began. For a paper roll, TriggerHitEndPoint stores the node
 * and OnPickItemEvent later puts it in his hand and counts the target. The dead-end event loses
 * the level.
 */
#include "games/pullpin/Zombie.h"

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/ExitDoor.h"
#include "games/pullpin/ExitDoorColliderCheck.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/SoundCues.h"
#include "games/pullpin/water2d/DropItem.h"

namespace PullThePinGame {

int Zombie::GetLayerMask() {
    // The mask is built when the field still holds -1 and reused afterwards.
    if (raycastMask == -1) raycastMask = LayerMaskOf(*this, {GROUND_LAYER, CHARACTER_LAYER, "PinBody", "EndPoint"});
    return raycastMask;
}

void Zombie::BeginGame() {
    Character::BeginGame();
    engine::Node* model = animator ? animator->GetNode() : nullptr;
    catcher = model ? model->GetComponent<Characters::HumanAnimationCatcher>() : nullptr;
    characterHandler = model ? model->GetComponent<Characters::CharacterLook>() : nullptr;
    Characters::HumanAnimationCatcher* relay = catcher.Get();
    // A second BeginGame with the same relay must not add the listeners again, or one animation
    // event would run its handler twice.
    if (!relay || listenedCatcher == relay) return;
    listenedCatcher = relay;
    const engine::Ref<Zombie> self(this);
    relay->DeadEndEvent.AddListener([self](const engine::CallArg&) {
        if (Zombie* z = self.Get(); z && z->isGameBegin) z->OnDeadEndEvent();
    });
    relay->PickItemEvent.AddListener([self](const engine::CallArg&) {
        if (Zombie* z = self.Get(); z && z->isGameBegin) z->OnPickItemEvent();
    });
}

bool Zombie::CheckHitTarget(engine::Node* target) {
    if (!target) return false;
    Character* other = target->GetComponent<Character>();
    const bool isGirl = other && other->GetRole() == ROLE::GIRL;
    // Either condition is enough: a node on the safe-area layer, or a girl on whatever layer. For
    // other nodes his facing and speed stay as they are.
    if (target->Layer() != safeAreaLayer && !isGirl) return false;
    LookAtPos(target->Position());
    // Computed from startSpeed and not from the current speed, so repeated sightings do not
    // compound: a startSpeed of 2 gives 6 each time.
    speed = startSpeed * 3;
    return true;
}

void Zombie::TriggerHitOtherCharacter(Character* other) {
    if (!other || IsAttacking()) return;
    const ROLE role = other->GetRole();
    if (role == ROLE::GIRL) {
        ticker = 0;
        LookAtPos(other->GetNode()->Position());
        SetState(STATE::WIN);
        other->LookAtPos(GetNode()->Position());
        other->TriggerWin();
        if (Game* g = game.Get()) g->TriggerLockedPins();
    } else if (role == ROLE::BAD_BOY) {
        SetState(STATE::IDLE);
        LookAtPos(other->GetNode()->Position());
    }
}

void Zombie::TriggerHitEndPoint(engine::Node* obj) {
    if (!obj || isWaitingLose) return;
    if (state == STATE::DEAD || state == STATE::PICK_UP || state == STATE::DANCE || state == STATE::FREEZE) return;
    // Cleared before the cases below, so an earlier roll is not kept when this end point is
    // something else.
    toiletPaper = nullptr;
    if (obj->GetComponent<Water2D::DropItem>()) {
        // A paper roll: he picks it up, and the pick-up frame counts the target.
        SetState(STATE::PICK_UP);
        toiletPaper = obj;
        return;
    }
    if (const auto* goal = obj->GetComponent<ExitDoorColliderCheck>()) {
        SetState(STATE::EXIT_DOOR);
        // This branch does not count the target, unlike a plain end point.
        if (ExitDoor* door = goal->_exitDoor.Get()) door->OnAnimationStart(GetNode());
        return;
    }
    engine::LogInfo("Zombie reached the end point \"" + obj->Name() + "\"");
    SetState(STATE::DANCE);
    if (Game* g = game.Get()) g->CheckTarget();
}

void Zombie::TriggerDead() {
    Character::TriggerDead();
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    PlaySound(ExSoundIDs::SFX_OUH);
}

void Zombie::TriggerPain() {
    Character::TriggerPain();
    PlaySound(ExSoundIDs::SFX_OUH);
}

void Zombie::TriggerPanic() {
    // Without this check, each repeated call would replay the sound and haptics and set ticker
    // back to 0.
    if (state == STATE::PANIC) return;
    Character::TriggerPanic();
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    PlaySound(ExSoundIDs::SFX_OUH);
    ticker = 0;
}

void Zombie::TriggerHitDeadZone() {
    Character::TriggerHitDeadZone();
    PlayRandomSound(ExSoundIDs::SFX_MAN_SAD_1, ExSoundIDs::SFX_MAN_SAD_2);
    SetLose();
}

void Zombie::OnDeadEndEvent() { SetLose(); }

void Zombie::OnPickItemEvent() {
    if (engine::Node* roll = toiletPaper.Get()) {
        if (auto* rb = roll->GetComponent<engine::Rigidbody2D>()) {
            // With its speed zeroed and its body kinematic, gravity cannot pull the roll away from
            // the hand it is about to hang from.
            rb->SetVelocity({0, 0});
            rb->SetBodyType(engine::BodyType2D::KINEMATIC);
        }
        if (auto* shape = roll->GetComponent<engine::CircleCollider2D>()) shape->SetEnabled(false);
        const engine::Node* before = roll->Parent();
        if (Characters::CharacterLook* look = characterHandler.Get()) look->AttachedToRightHand(roll, false);
        // A changed parent shows that the roll was really attached. Only then does the zero local
        // pose place it at the hand; otherwise it would jump to the origin of its old parent.
        if (roll->Parent() != before) {
            roll->SetLocalPosition(glm::vec3(0));
            roll->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
    // Runs even if the roll has gone by now, so the pick-up still counts.
    if (Game* g = game.Get()) g->CheckTarget();
}

void Zombie::Describe(engine::TypeBuilder& t) {
    Character::Describe(t);
    t.Field<&Zombie::boogerDummy>("boogerDummy")
        .Operation<&Zombie::OnDeadEndEvent>("OnDeadEndEvent")
        .Operation<&Zombie::OnPickItemEvent>("OnPickItemEvent");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Zombie, "PullThePinGame.Zombie")
