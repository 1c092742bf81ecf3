/*
 * Swaps the ball between two physical set-ups. BeginGame puts it in flight: kinematic body, hit
 * trigger on, ground collider off. Explode reverses all three, pushes the ball back and hurts the
 * victim, while the inherited UpdateGame times the dissolve and the return to the pool.
 */
#include "games/pullpin/projectiles/Football.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

namespace {
void Enable(const engine::Ref<engine::Collider2D>& collider, bool on) {
    if (collider) collider->SetEnabled(on);
}
}  // namespace

void Football::BeginGame() {
    DissolvingBullet::BeginGame();
    // A ball back from an earlier throw still has the dynamic body and the fall speed its impact
    // left, and both must go before it flies again.
    if (engine::Rigidbody2D* rb = body.Get(); rb && !rb->IsKinematic()) {
        rb->SetBodyType(engine::BodyType2D::KINEMATIC);
        rb->SetVelocity({0, 0});
    }
    Enable(hitCollider, true);
    Enable(groundCollider, false);
}

void Football::Explode(engine::Node* go) {
    if (!IsFlying()) return;
    Enable(hitCollider, false);
    Enable(groundCollider, true);
    // Copied before the base call, so the bounce doesn't depend on what that does to direction.
    const glm::vec3 flight = direction;
    DissolvingBullet::Explode(go);
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetBodyType(engine::BodyType2D::DYNAMIC);
        rb->SetVelocity({0, 0});
        // Normalizing a zero vector would give NaN, hence the length test. A flight of (3, 0)
        // gives a push of (-500, 0), whatever the throw speed.
        if (glm::length(glm::vec2(flight)) > 0) rb->AddForce(-glm::normalize(glm::vec2(flight)) * bounceBackForce);
    }
    Game* g = game.Get();
    if (!g) return;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
    PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
    if (Character* victim = go ? go->GetComponentInParent<Character>() : nullptr) {
        if (victim->deadFXPoint) g->GenerateHitFXAt(victim->deadFXPoint->Position());
        victim->TriggerPain();
    }
}

void Football::Describe(engine::TypeBuilder& t) {
    DissolvingBullet::Describe(t);
    t.Field<&Football::body>("body")
        .Field<&Football::hitCollider>("hitCollider")
        .Field<&Football::groundCollider>("groundCollider");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Football, "PullThePinGame.Football")
