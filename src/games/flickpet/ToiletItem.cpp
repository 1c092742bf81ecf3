/*
 * A collision judges a food item, whichever toilet it hits: a matching type scores a point, cheers
 * the bubble and sets the pet's "win" trigger, while a mismatch only angers the bubble.
 */
#include "games/flickpet/ToiletItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collision3D.h"
#include "framework/characters/Emoji.h"
#include "games/flickpet/FoodItem.h"

namespace FlickPetGame {

void ToiletItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    FoodItem* food = collision.node ? collision.node->GetComponent<FoodItem>() : nullptr;
    Game* g = game.Get();
    if (!food || !g || food->isJudged) return;
    // The mark sits on the food and is set before the type test, so a bounce or another toilet
    // ignores it after a mismatch as well.
    food->isJudged = true;
    Characters::Emoji* bubble = _emoji.Get();
    if (food->type != type) {
        if (bubble) bubble->OnRandomAngry();
        return;
    }
    g->OnScore(1);
    if (bubble) bubble->OnRandomHappy();
    if (engine::Animator* pet = _animPet.Get()) pet->SetTrigger("win");
}

void ToiletItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&ToiletItem::_animPet>("_animPet").Field<&ToiletItem::_emoji>("_emoji").Field<&ToiletItem::type>("type");
}

}  // namespace FlickPetGame

ENGINE_REGISTER_COMPONENT(FlickPetGame::ToiletItem, "FlickPetGame.ToiletItem")
