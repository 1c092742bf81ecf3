/*
 * Runs two separate courses. The hero gets a sandwich, thrown at the attack's throw event. The
 * girl is chased, then offered a heart on contact; the end of the giving triggers her slap, and a
 * callback left on her brings the slap back to this suitor.
 */
#include "games/pullpin/villains/TopHatGuy.h"

#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/Human.h"

namespace PullThePinGame {

void TopHatGuy::BeginGame() {
    Villain::BeginGame();
    // A look set in the level data wins; the search only fills a gap.
    if (!handler && animator) handler = animator->GetNode()->GetComponent<Characters::CharacterLook>();
}

bool TopHatGuy::CheckHitTarget(engine::Node* seen) {
    Character* other = FreeCharacterOn(seen);
    if (!other) return false;
    if (other->GetRole() == ROLE::MAIN_CHAR) {
        Attack(*other);
    } else if (other->GetRole() == ROLE::GIRL && !IsAttacking()) {
        LookAtPos(other->GetNode()->Position());
        // Taken from startSpeed rather than the current speed, so seeing her again and again
        // doesn't multiply it up.
        speed = startSpeed * CHASE_SPEED;
        SetState(STATE::CHASING);
    }
    return false;  // he looks both ways
}

void TopHatGuy::TriggerHitOtherCharacter(Character* other) {
    // Only a walking or chasing suitor reacts to touch, so contact during a throw or the giving
    // can't restart either.
    if (!IsFree(other) || isWaitingLose || (state != STATE::WALK && state != STATE::CHASING)) return;
    if (other->GetRole() == ROLE::GIRL) OfferHeart(*other);
    else if (other->GetRole() == ROLE::MAIN_CHAR) Attack(*other);
}

void TopHatGuy::OfferHeart(Character& girl) {
    SetState(STATE::GIVE);
    target = &girl;
    if (auto* human = dynamic_cast<Human*>(&girl)) {
        // The callback is stored on the girl and may outlast him, so it holds a Ref and tests it
        // when called instead of keeping a bare this.
        const engine::Ref<TopHatGuy> self(this);
        human->slapCallback = [self] {
            if (TopHatGuy* suitor = self.Get()) suitor->TriggerGetSlap();
        };
    }
    if (engine::World* world = GetWorld(); world && heartTemplate) {
        engine::Node* heart = engine::Instantiate(*world, *heartTemplate, GetNode());
        // Without a look the heart stays where it was created, under his own node.
        if (heart && handler) handler->AttachedToLeftHand(heart, false);
    }
    // Makes the contact test above turn away later touches.
    isWaitingLose = true;
}

void TopHatGuy::OnThrowEvent() {
    ClearAttackTrigger();
    ThrowProjectile(&Game::ThrowSandwich);
}

void TopHatGuy::OnGiveItemEndEvent() {
    // The target was stored by OfferHeart and may be gone by the end of the animation, in which
    // case no slap follows.
    if (Character* girl = target.Get()) girl->TriggerSlap();
}

void TopHatGuy::TriggerGetSlap() {
    // The slap is only for show here: an effect and a vibration, with no change to his state.
    if (Game* g = game.Get(); g && deadFXPoint) g->GenerateHitFXAt(deadFXPoint->Position());
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
}

void TopHatGuy::ListenTo(Characters::HumanAnimationCatcher& relay) {
    Listen(relay.ThrowEvent, &TopHatGuy::OnThrowEvent);
    Listen(relay.GiveItemEndEvent, &TopHatGuy::OnGiveItemEndEvent);
}

// Besides the sandwiches, their impact needs explosions and fat men ready.
void TopHatGuy::CreatePools(Game& level) {
    level.InitializeSandwichPool();
    level.InitializeExplosionPool();
    level.InitializeFatGuyPool();
}

void TopHatGuy::Describe(engine::TypeBuilder& t) {
    Villain::Describe(t);
    t.Field<&TopHatGuy::heartTemplate>("heartTemplate")
        .Field<&TopHatGuy::handler>("handler")
        .Operation<&TopHatGuy::TriggerGetSlap>("TriggerGetSlap");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::TopHatGuy, "PullThePinGame.TopHatGuy")
