/*
 * Makes a flying bullet stick to a Zombie and panic it instead of killing. Bullet's trigger
 * handling calls Explode, which sets isHitCharacter on such a hit, and IsStuck reports that flag.
 */
#include "games/pullpin/projectiles/Booger.h"

#include "audio/HapticFeedback.h"
#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/SoundCues.h"
#include "games/pullpin/Zombie.h"

namespace PullThePinGame {

void Booger::BeginGame() {
    DissolvingBullet::BeginGame();
    // Boogers are pooled, so one used again must not start out as stuck.
    isHitCharacter = false;
}

void Booger::Explode(engine::Node* go) {
    // Checked before the base class handles the hit, so a second contact does nothing.
    if (!IsFlying()) return;
    DissolvingBullet::Explode(go);
    Game* g = game.Get();
    if (!g) return;
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
    PlayRandomSound(ExSoundIDs::SFX_IMPACT_HARD_1, ExSoundIDs::SFX_IMPACT_HARD_3);
    Zombie* hero = go ? go->GetComponentInParent<Zombie>() : nullptr;
    if (!hero) return;
    if (hero->deadFXPoint) g->GenerateHitFXAt(hero->deadFXPoint->Position());
    // Without a boogerDummy it hangs on the character's own node.
    GetNode()->SetParent(hero->boogerDummy ? hero->boogerDummy.Get() : hero->GetNode(), true);
    hero->TriggerPanic();
    isHitCharacter = true;
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::Booger, "PullThePinGame.Booger")
