/*
 * Runs the time after an impact: Explode starts a clock, UpdateGame advances it by dt, drives the
 * dissolve and finally returns the item to its pool, and BeginGame resets the whole for the next
 * launch.
 */
#include "games/pullpin/projectiles/DissolvingBullet.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace PullThePinGame {

void DissolvingBullet::BeginGame() {
    Bullet::BeginGame();
    dissolve.Begin(meshRenderer.Get(), dissolveTexture.Get());
    dissolving = false;
    SetSpin(1);
}

void DissolvingBullet::Explode(engine::Node* go) {
    Bullet::Explode(go);
    ticker = 0;
    dissolving = true;
    SetSpin(0);
}

void DissolvingBullet::UpdateGame(float dt) {
    Bullet::UpdateGame(dt);
    if (!dissolving || IsStuck()) return;
    ticker = std::min(ticker + dt, DISAPPEAR_TIMER);
    const float half = DISAPPEAR_TIMER / 2;
    // With DISAPPEAR_TIMER at 1, half is 0.5, so a ticker of 0.75 gives an amount of 0.5. The
    // clamp above makes the last amount exactly 1.
    if (ticker > half) dissolve.SetAmount((ticker - half) / half);
    if (ticker >= DISAPPEAR_TIMER) {
        // Cleared before the return, so a further update stops at the test above.
        dissolving = false;
        ReturnToPool();
    }
}

void DissolvingBullet::SetSpin(float speed) {
    if (rotationAnimatior) rotationAnimatior->speed = speed;
}

void DissolvingBullet::Describe(engine::TypeBuilder& t) {
    Bullet::Describe(t);
    t.Field<&DissolvingBullet::rotationAnimatior>("rotationAnimatior")
        .Field<&DissolvingBullet::meshRenderer>("meshRenderer")
        .Field<&DissolvingBullet::dissolveTexture>("dissolveTexture");
}

}  // namespace PullThePinGame
