/*
 * Turns a character's entry into the trigger into either a departure or an arrival, as told by the
 * linker's lists. Until SetLinker has supplied a linker, entries are ignored.
 */
#include "games/pullpin/PortalItem.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleEffect.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/PortalLinker.h"
#include "games/pullpin/SameScene.h"

namespace PullThePinGame {

void PortalItem::OnCreate() {
    GameItem::OnCreate();
    characterLayer = LayerIndex(*this, Character::CHARACTER_LAYER);
}

void PortalItem::OnTriggerEnter2D(engine::Collider2D& other) {
    PortalLinker* pair = linker.Get();
    engine::Node* node = other.GetNode();
    if (!pair || other.isTrigger || node->Layer() != characterLayer || !SameScene(node, GetNode())) return;
    Character* character = node->GetComponent<Character>();
    if (!character) return;
    // Entering A sends the character to B and lists it as heading there; the entry B then reports
    // finds it listed and only clears it, which stops an endless bounce.
    if (pair->IsCharacterTransportFromOtherSide(character, this)) pair->RemoveTransportCharacter(character, this);
    else pair->StartTransportCharacter(character, this);
}

void PortalItem::SetLinker(PortalLinker* value) { linker = value; }

void PortalItem::TriggerActiveFX() {
    engine::ParticleEffect* effect = activeFX.Get();
    if (!effect) return;
    // Stopping first makes a crossing during a running effect restart it.
    if (effect->IsPlaying()) effect->Stop();
    effect->Play();
}

void PortalItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&PortalItem::activeFX>("activeFX");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::PortalItem, "PullThePinGame.PortalItem")
