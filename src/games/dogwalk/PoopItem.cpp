/*
 * Gives each touch of a poop a soft thud and a light vibration, and reports touches with the dog
 * to the dog until the poop has settled.
 */
#include "games/dogwalk/PoopItem.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collision3D.h"
#include "games/dogwalk/DogItem.h"

namespace AwkwardGame {

void PoopItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySFX(ExSoundIDs::SFX_IMPACT_SOFT);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    // Checked after the sound and vibration, so a settled poop still gives both.
    if (isScore || !collision.node) return;
    if (auto* dog = collision.node->GetComponent<DogItem>()) {
        dog->OnScore();
        return;
    }
    // Landing on another poop leaves it unsettled.
    if (!collision.node->GetComponent<PoopItem>()) isScore = true;
}

void PoopItem::Describe(engine::TypeBuilder& t) { GameItem::Describe(t); }

}  // namespace AwkwardGame

ENGINE_REGISTER_COMPONENT(AwkwardGame::PoopItem, "AwkwardGame.PoopItem")
