#pragma once
// The ring of a stealth level: a trigger the boy (a collider tagged "Player") picks up once. It stops
// its sparkle, bursts, hides and tells the game, which opens the end zone.
#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class ParticleEffect;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class RingItem : public GameItem {
public:
    // --- level data
    engine::Ref<engine::ParticleEffect> activeFX;  // the idle sparkle
    engine::Ref<engine::ParticleEffect> hitFX;     // the pick-up burst
    engine::Ref<engine::Node> display;             // the ring as seen

    // --- state
    bool isActive = false;  // picked up

    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RingBoyGame
