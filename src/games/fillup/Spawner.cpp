/*
 * Swings the dispenser and drops bursts of foam on request. UpdateGame advances the swing phase
 * and runs down the cooldown, while SpawnFoam takes one piece per nozzle from the Game, places it,
 * activates it and pushes it.
 */
#include "games/fillup/Spawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "engine/data/TypeRegistry.h"
#include "games/fillup/Foam.h"
#include "games/fillup/Game.h"

namespace FillUpGame {

namespace {

// t folded into [0, length]: up to length, then back down, and so on.
float PingPong(float t, float length) {
    // With length 2 the cycle is 4, so t = 3 folds back to 1 and t = 5 wraps round to 1.
    const float cycle = std::fmod(std::fabs(t), 2 * length);
    return cycle <= length ? cycle : 2 * length - cycle;
}

}  // namespace

void Spawner::BeginGame() {
    GameItem::BeginGame();
    // Phase 1 is the middle of the swing, where the angle is zero.
    ticker = 1;
    isSwinging = false;
}

void Spawner::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    if (isSwinging) {
        ticker += swingSpeed * dt;
        if (engine::Node* swinger = Swinger.Get()) {
            const float p = PingPong(ticker, 2);
            // With angles at 15, p = 0 gives -15 degrees, 1 gives 0 and 2 gives +15.
            swinger->SetLocalRotation(glm::angleAxis(glm::radians((p - 1) * angles), glm::vec3(1, 0, 0)));
        }
    }
    // The cooldown runs down even while the swing is stopped.
    if (spawnTicker > 0) spawnTicker = std::max(spawnTicker - dt, 0.0f);
}

void Spawner::SpawnFoam() {
    Game* g = game.Get();
    engine::Node* swinger = Swinger.Get();
    if (!g || !swinger || spawnTicker > 0) return;
    // All nozzles share this direction, so the pieces of a burst leave in parallel.
    const glm::vec3 dir = -swinger->Up();
    for (const engine::Ref<engine::Node>& point : points) {
        const engine::Node* nozzle = point.Get();
        if (!nozzle) continue;
        Foam* foam = g->GetFreeFoam();
        if (!foam) continue;
        engine::Node* piece = foam->GetNode();
        // The piece is placed before it is activated, so it does not appear where it was last
        // used.
        piece->SetPosition(nozzle->Position());
        if (!piece->ActiveSelf()) piece->SetActive(true);
        foam->AddForce(dir * SPAWN_FORCE);
    }
    spawnTicker = SPAWN_TIMER;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactLight);
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
}

void Spawner::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&Spawner::Swinger>("Swinger")
        .Field<&Spawner::points>("points")
        .Field<&Spawner::angles>("angles")
        .Field<&Spawner::swingSpeed>("swingSpeed")
        .Field<&Spawner::isSwinging>("isSwinging")
        .Operation<&Spawner::ActiveSwing>("ActiveSwing")
        .Operation<&Spawner::StopSwing>("StopSwing");
}

}  // namespace FillUpGame

ENGINE_REGISTER_COMPONENT(FillUpGame::Spawner, "FillUpGame.Spawner")
