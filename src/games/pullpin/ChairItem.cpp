/*
 * Narrows trigger contacts down to the hero, then drives the chair's animator, the rope and the
 * girl's own state machine in turn.
 */
#include "games/pullpin/ChairItem.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SameScene.h"

namespace PullThePinGame {

void ChairItem::OnTriggerEnter2D(engine::Collider2D& other) {
    Game* level = game.Get();
    engine::Node* node = other.GetNode();
    // The layer index comes from the level, so without a game the contact is dropped.
    if (!level || node->Layer() != level->characterLayer || !SameScene(node, GetNode())) return;
    Character* hero = node->GetComponent<Character>();
    if (!hero || hero->GetRole() != ROLE::MAIN_CHAR) return;
    if (chairAnimator) chairAnimator->SetTrigger("fall");
    if (rope) rope->SetActive(false);
    if (Character* tied = girl.Get()) {
        tied->GetNode()->SetParent(GetNode()->Parent(), true);
        // Does nothing unless her state is CHAIR_TIED, which is why a later touch can pass through
        // here again without restarting her.
        tied->TriggerUnTieFromChair();
    }
}

void ChairItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&ChairItem::girl>("girl").Field<&ChairItem::rope>("rope").Field<&ChairItem::chairAnimator>("chairAnimator");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::ChairItem, "PullThePinGame.ChairItem")
