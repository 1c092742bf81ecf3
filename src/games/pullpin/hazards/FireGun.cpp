/*
 * Adds fire to the shared gun: Gun finds the target, and both kinds of shot, at a character or at
 * a bomb, go through onFire into Blast.
 */
#include "games/pullpin/hazards/FireGun.h"

#include "engine/data/TypeRegistry.h"
#include "games/pullpin/Character.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame {

void FireGun::BeginGame() {
    Gun::BeginGame();
    if (objFire) objFire->SetActive(false);
}

void FireGun::HitCharacter(Character& victim) {
    victim.TriggerOnFire();
    // A character hit gives two explosions, this one at the victim and onFire's at the gun.
    if (Game* g = game.Get()) g->GenerateExplosionFXAt(victim.GetNode()->Position());
    onFire();
}

void FireGun::onFire() {
    Blast(objFire.Get());
    if (Game* g = game.Get()) g->GenerateExplosionFXAt(GetNode()->Position());
}

void FireGun::Describe(engine::TypeBuilder& t) {
    Gun::Describe(t);
    t.Field<&FireGun::objFire>("objFire");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::FireGun, "PullThePinGame.FireGun")
