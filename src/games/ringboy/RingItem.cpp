/*
 * Handles the pick-up: the first touch by the player swaps the sparkle for the burst, hides the
 * ring, gives sound and haptics, and reports to the game. The effects, the display, the sound
 * system and the game are each optional, so a missing one does not stop the rest.
 */
#include "games/ringboy/RingItem.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/ParticleEffect.h"
#include "games/ringboy/Game.h"

namespace RingBoyGame {

void RingItem::OnTriggerEnter3D(engine::Collider3D& other) {
    if (isActive || !other.GetNode()->CompareTag("Player")) return;
    if (engine::ParticleEffect* sparkle = activeFX.Get()) sparkle->Stop();
    if (engine::ParticleEffect* burst = hitFX.Get()) burst->Play();
    // Set before the game is told, so a further trigger entry finds the ring already taken.
    isActive = true;
    if (engine::Node* shown = display.Get()) shown->SetActive(false);
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::Success);
    if (Game* g = game.Get()) g->TriggerFinish();
}

void RingItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&RingItem::activeFX>("activeFX").Field<&RingItem::hitFX>("hitFX").Field<&RingItem::display>("display");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::RingItem, "RingBoyGame.RingItem")
