/*
 * Decides what a dropped poop does on contact: a node with a BirdCharacter is scored on, anything
 * else makes the poop freeze and show its splat, and either way the node is scheduled for
 * destruction.
 */
#include "games/birdpoop/DropItem.h"

#include "audio/HapticFeedback.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics3d/Collision3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "framework/characters/PoopCheck.h"
#include "games/birdpoop/BirdCharacter.h"

namespace BirdPoopGame {

void DropItem::OnCollisionEnter3D(const engine::Collision3D& collision) {
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    // After a hit on a person, the poop only buzzes on further contacts during its last moments,
    // so one poop scores once.
    if (isScore || !collision.node) return;
    if (auto* person = collision.node->GetComponent<BirdCharacter>()) {
        person->OnScore();
        engine::Destroy(GetNode(), SCORED_SECONDS);
        isScore = true;
    } else {
        // A kinematic body no longer answers to gravity, so the splat stays where it landed.
        if (engine::Rigidbody3D* body = _rid.Get()) body->SetBodyType(engine::BodyType3D::KINEMATIC);
        if (Characters::PoopCheck* splat = _poopCheck.Get()) splat->OnActive();
        engine::Destroy(GetNode(), LANDED_SECONDS);
    }
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
}

void DropItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&DropItem::_poopCheck>("_poopCheck").Field<&DropItem::_rid>("_rid");
}

}  // namespace BirdPoopGame

ENGINE_REGISTER_COMPONENT(BirdPoopGame::DropItem, "BirdPoopGame.DropItem")
