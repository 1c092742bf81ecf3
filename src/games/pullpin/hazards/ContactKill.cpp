/*
 * Kills the character a hazard touches, for spikes and saws alike, and reports whether it did so
 * that the caller can react.
 */
#include "games/pullpin/hazards/ContactKill.h"

#include "audio/HapticFeedback.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"
#include "games/pullpin/hazards/Touched.h"

namespace PullThePinGame {

bool KillOnContact(GameItem& hazard, const engine::Collision2D& collision) {
    Game* game = hazard.game.Get();
    Character* victim = Touched<Character>(collision);
    // A victim that is already dead gets no second pulse or effect, and the caller sees false.
    if (!game || !victim || victim->IsDead()) return false;
    HapticFeedback::Generate(hazard.GetWorld(), UIFeedbackType::ImpactHeavy);
    if (victim->deadFXPoint) game->GenerateHitFXAt(victim->deadFXPoint->Position());
    victim->TriggerDead();
    return true;
}

}  // namespace PullThePinGame
