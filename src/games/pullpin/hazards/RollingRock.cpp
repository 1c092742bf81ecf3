/*
 * Ties a rock's rumble to its speed and removes the rock in a dead zone. UpdateGame compares the
 * body's speed with ROLLING_SPEED each frame, and OnDestroy silences a rock that goes while still
 * rolling.
 */
#include "games/pullpin/hazards/RollingRock.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/pullpin/LayerLookup.h"

namespace PullThePinGame {

void RollingRock::BeginGame() {
    ObstacleItem::BeginGame();
    deadZoneLayer = LayerIndex(*this, "DeadZone");
}

void RollingRock::UpdateGame(float dt) {
    ObstacleItem::UpdateGame(dt);
    engine::AudioPlayer* noise = rollingAmb.Get();
    if (!noise || !body) return;
    const bool rolling = glm::length(body->Velocity()) > ROLLING_SPEED;
    // Acts only on a change of state, so the clip is not restarted every frame.
    if (rolling && !noise->IsPlaying()) noise->Play();
    else if (!rolling && noise->IsPlaying()) noise->Stop();
}

void RollingRock::OnTriggerEnter2D(engine::Collider2D& other) {
    // deadZoneLayer is -1 until BeginGame has looked it up, and the first test keeps that from
    // counting as a layer.
    if (deadZoneLayer >= 0 && other.GetNode()->Layer() == deadZoneLayer) Delete();
}

void RollingRock::OnDestroy() {
    ObstacleItem::OnDestroy();
    if (engine::AudioPlayer* noise = rollingAmb.Get(); noise && noise->IsPlaying()) noise->Stop();
}

void RollingRock::Describe(engine::TypeBuilder& t) {
    ObstacleItem::Describe(t);
    t.Field<&RollingRock::rollingAmb>("rollingAmb");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::RollingRock, "PullThePinGame.RollingRock")
