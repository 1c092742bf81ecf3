/*
 * Resolves the impact in a single call: stop, effects, transformation of the one character hit,
 * and return to the pool.
 */
#include "games/pullpin/projectiles/SandWich.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

void SandWich::Explode(engine::Node* go) {
    if (!IsFlying()) return;
    Bullet::Explode(go);
    if (Game* g = game.Get()) {
        g->GenerateExplosionFXAt(GetNode()->Position());
        HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
        PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
        // The hit node may be a wall or a collider below the character's own node, hence the
        // search through parents.
        if (Character* victim = go ? go->GetComponentInParent<Character>() : nullptr)
            Transform(*victim, &Game::SpawnFatGuyAt);
    }
    ReturnToPool();
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::SandWich, "PullThePinGame.SandWich")
