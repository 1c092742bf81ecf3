/*
 * Plays the flush each time the toilet is marked occupied, and starts the hide animation at most
 * once, on the first Hide call.
 */
#include "games/pullpin/Toilet.h"

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

void Toilet::SetOccupied(bool occupied) {
    // Clearing the flag is silent; setting it again while occupied flushes again.
    if (occupied) PlaySound(ExSoundIDs::SFX_TOILET_FLUSH);
    isOccupied = occupied;
}

void Toilet::Hide() {
    if (isHidden) return;
    isHidden = true;
    if (animator) animator->SetTrigger("hide");
}

void Toilet::Describe(engine::TypeBuilder& t) {
    ObstacleItem::Describe(t);
    t.Field<&Toilet::animator>("animator").Field<&Toilet::flushPoint>("flushPoint").Operation<&Toilet::Hide>("Hide");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Toilet, "PullThePinGame.Toilet")
