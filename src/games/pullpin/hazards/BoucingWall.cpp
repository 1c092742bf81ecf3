/*
 * Pushes back a body that hits the wall and animates the recoil. A contact stores the thrown
 * position and starts ticker; UpdateGame runs ticker down and brings the wall back to the position
 * taken in OnCreate.
 */
#include "games/pullpin/hazards/BoucingWall.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

void BoucingWall::OnCreate() {
    GameItem::OnCreate();
    defaultPos = GetNode()->Position();
}

void BoucingWall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Rigidbody2D* other = collision.rigidbody;
    if (!other) return;
    const glm::vec2 right(GetNode()->Right());
    const float side = glm::dot(other->Position() - glm::vec2(defaultPos), right);
    const glm::vec2 away = side < 0 ? -right : right;
    const float mass = other->CurrentMass() > 0 ? other->CurrentMass() : other->mass;
    // A mass of 1 gives 0.1; from 2.5 up it stays at 0.25.
    const float recoil = std::min(mass * OFFSET, MAX_OFFSET);
    other->AddForce(away * boucingForce * mass);
    springPos = defaultPos - glm::vec3(away * recoil, 0);
    ticker = SPRING_TIMER;
    GetNode()->SetPosition(springPos);
    PlaySound(ExSoundIDs::SFX_SPRING_BOUNCE);
}

void BoucingWall::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (ticker <= 0) return;
    ticker = std::max(ticker - dt, 0.0f);
    // The factor falls from 1 to 0: with 0.125 seconds left, 0.5 squared leaves a quarter of the
    // recoil.
    const float t = engine::EaseValue(engine::Ease::IN_QUAD, ticker / SPRING_TIMER);
    GetNode()->SetPosition(defaultPos + (springPos - defaultPos) * t);
}

void BoucingWall::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&BoucingWall::boucingForce>("boucingForce");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::BoucingWall, "PullThePinGame.BoucingWall")
