#pragma once
// The gun that sets what it hits on fire (Character::TriggerOnFire: dead half a second later).
#include "games/pullpin/hazards/Gun.h"

namespace PullThePinGame {

class FireGun : public Gun {
public:
    // --- level data
    engine::Ref<engine::Node> objFire;  // the flame, hidden until the shot

    void BeginGame() override;
    // The shot, with an explosion at the gun.
    void onFire();

    static void Describe(engine::TypeBuilder& t);

protected:
    void HitCharacter(Character& victim) override;
    void Discharge() override { onFire(); }
};

}  // namespace PullThePinGame
