/*
 * Moves a saw back and forth along its track and kills characters that touch it. UpdateGame keeps
 * movingTime as a fraction of the track and turns isGoingUp round at either end; collisions go to
 * KillOnContact, whose result is not needed as the saw runs on.
 */
#include "games/pullpin/hazards/SpinSaw.h"

#include "audio/SoundSystem.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/hazards/ContactKill.h"

namespace PullThePinGame {

void SpinSaw::BeginGame() {
    GameItem::BeginGame();
    // Sets the whole scale, so a different x or z scale from the level is lost.
    if (objNextPos) objNextPos->SetLocalScale({1, movingDistance, 1});
}

void SpinSaw::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (isGoingUp) {
        movingTime += speed * dt;
        if (movingTime >= 1) {
            // The overshoot is dropped: at speed 0.5 and dt 0.1, 0.98 would become 1.03, is held
            // at 1, and the next frame goes down to 0.95.
            movingTime = 1;
            isGoingUp = false;
        }
    } else {
        movingTime -= speed * dt;
        if (movingTime <= 0) {
            movingTime = 0;
            isGoingUp = true;
        }
    }
    // With movingDistance 4, a movingTime of 0.25 puts the saw at y 1.
    if (objMoving) objMoving->SetLocalPosition({0, movingDistance * movingTime, 0});
}

void SpinSaw::OnCollisionEnter2D(const engine::Collision2D& collision) { KillOnContact(*this, collision); }

void SpinSaw::OnDestroy() {
    GameItem::OnDestroy();
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->StopSpikeLoop();
}

void SpinSaw::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&SpinSaw::objMoving>("objMoving")
        .Field<&SpinSaw::objNextPos>("objNextPos")
        .Field<&SpinSaw::movingDistance>("movingDistance")
        .Field<&SpinSaw::speed>("speed")
        .Field<&SpinSaw::movingTime>("movingTime")
        .Field<&SpinSaw::isGoingUp>("isGoingUp");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::SpinSaw, "PullThePinGame.SpinSaw")
