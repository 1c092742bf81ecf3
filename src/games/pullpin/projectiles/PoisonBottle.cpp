/*
 * Turns one impact into an area effect. Explode stops the flight, plays the burst, then casts a
 * ray left and right from the bottle and transforms the characters found before a wall. The bottle
 * goes back to its pool in the same call, with no dissolve.
 */
#include "games/pullpin/projectiles/PoisonBottle.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/LayerLookup.h"
#include "games/pullpin/SoundCues.h"

namespace PullThePinGame {

// What was hit only reaches the base: victims come from the rays, so a bottle that breaks on the
// ground still poisons those beside it.
void PoisonBottle::Explode(engine::Node* go) {
    if (!IsFlying()) return;
    Bullet::Explode(go);
    Game* g = game.Get();
    engine::World* world = GetWorld();
    if (g && world) {
        const glm::vec2 at(GetNode()->Position());
        g->GenerateExplosionFXAt(GetNode()->Position());
        HapticFeedback::Generate(world, UIFeedbackType::ImpactMedium);
        PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
        const int mask = LayerMaskOf(*this, {Character::CHARACTER_LAYER, Character::GROUND_LAYER, "PinBody"});
        for (const glm::vec2 side : {glm::vec2(-1, 0), glm::vec2(1, 0)}) {
            for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(*world, at, side, explodeRadius, mask)) {
                engine::Node* node = hit.node.Get();
                if (!node) continue;
                // Ends this side only. It relies on the hits coming nearest first, since a
                // character listed after the wall is spared.
                if (node->Layer() == groundLayer || node->Layer() == pinLayer) break;  // the poison stops at walls
                Character* victim = node->GetComponentInParent<Character>();
                // Transform is true only for the call that does the turning, so a character met
                // twice gets one effect.
                if (victim && Transform(*victim, &Game::SpawnDuckAt) && victim->deadFXPoint)
                    g->GenerateExplosionFXAt(victim->deadFXPoint->Position());
            }
        }
    }
    ReturnToPool();
}

void PoisonBottle::Describe(engine::TypeBuilder& t) {
    Bullet::Describe(t);
    t.Field<&PoisonBottle::explodeRadius>("explodeRadius");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::PoisonBottle, "PullThePinGame.PoisonBottle")
