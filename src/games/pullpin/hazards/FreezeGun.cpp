/*
 * Adds ice to the shared gun: Gun finds the target, Blast spends the shot, and a character hit
 * also gets an ice effect that goes along with it.
 */
#include "games/pullpin/hazards/FreezeGun.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void FreezeGun::BeginGame() {
    Gun::BeginGame();
    if (objFreeze) objFreeze->SetActive(false);
}

void FreezeGun::HitCharacter(Character& victim) {
    onFreeze();
    engine::Node* node = victim.GetNode();
    if (Game* g = game.Get()) g->GenerateExplosionFXAt(node->Position());
    victim.TriggerOnFreeze();
    if (engine::Node* ice = objFreezeFX.Get()) {
        // Placed before parenting, so the offset is straight up however the victim is turned: an
        // origin at y 2 puts the ice at 2.85.
        ice->SetPosition(node->Position() + glm::vec3(0, FREEZE_FX_HEIGHT, 0));
        ice->SetParent(node, true);
        ice->SetActive(true);
        engine::Destroy(ice, FREEZE_FX_TIME);
    }
}

void FreezeGun::Describe(engine::TypeBuilder& t) {
    Gun::Describe(t);
    t.Field<&FreezeGun::objFreeze>("objFreeze").Field<&FreezeGun::objFreezeFX>("objFreezeFX");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::FreezeGun, "PullThePinGame.FreezeGun")
