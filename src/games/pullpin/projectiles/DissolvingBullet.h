#pragma once
// A projectile that spins in flight and, once it has hit something, stops spinning and dissolves over
// its last half second of DISAPPEAR_TIMER before going back to its pool (the booger, the football).
#include "engine/core/Object.h"
#include "games/pullpin/DissolveMaterials.h"
#include "games/pullpin/projectiles/Bullet.h"

namespace engine {
class Animator;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace PullThePinGame {

class DissolvingBullet : public Bullet {
public:
    static constexpr float DISAPPEAR_TIMER = 1;  // seconds from the impact to the pool

    // --- level data
    engine::Ref<engine::Animator> rotationAnimatior;  // the spin; optional
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Texture> dissolveTexture;

    DissolveMaterials dissolve;
    float ticker = 0;  // seconds since the impact

    // At every launch: whole again and spinning.
    void BeginGame() override;
    void UpdateGame(float dt) override;
    // Stops the flight and the spin; the dissolve starts.
    void Explode(engine::Node* go) override;

    static void Describe(engine::TypeBuilder& t);

protected:
    // It stays where it hit instead of dissolving (a booger stuck on the hero).
    virtual bool IsStuck() const { return false; }

private:
    void SetSpin(float speed);
    bool dissolving = false;  // between an impact and the return to the pool
};

}  // namespace PullThePinGame
