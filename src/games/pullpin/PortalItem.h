#pragma once
// One of a pair of portals (PortalLinker): a character walking into it comes out of the other one,
// keeping its direction and speed, and is not sent back by the other one's trigger on arrival.
//
// A character goes through with its body: the trigger colliders a character carries to meet others
// are not counted, so a character with two colliders is sent across once, not back and forth.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Collider2D;
class ParticleEffect;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class PortalLinker;

class PortalItem : public GameItem {
public:
    engine::Ref<engine::ParticleEffect> activeFX;  // level data; played at every crossing, optional

    engine::Ref<PortalLinker> linker;  // set by the linker when the level begins
    int characterLayer = -1;           // index of "Character"

    void OnCreate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetLinker(PortalLinker* value);
    // Plays the effect from its start.
    void TriggerActiveFX();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
