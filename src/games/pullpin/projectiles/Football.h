#pragma once
// A football: it hurts the character it hits (Character::TriggerPain), then bounces back off whatever
// it hit, falls under gravity on its ground collider, dissolves and goes back to its pool. In flight
// its body is kinematic and only hitCollider (a trigger) is on.
#include "games/pullpin/projectiles/DissolvingBullet.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace PullThePinGame {

class Football : public DissolvingBullet {
public:
    static constexpr float bounceBackForce = 500;  // newtons for one physics step

    // --- level data
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::Collider2D> hitCollider;     // in flight
    engine::Ref<engine::Collider2D> groundCollider;  // after the impact

    void BeginGame() override;
    void Explode(engine::Node* go) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
