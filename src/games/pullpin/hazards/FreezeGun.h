#pragma once
// The gun that freezes what it hits (Character::TriggerOnFreeze: dead 0.8 s later), with an ice
// effect on the victim for FREEZE_FX_TIME.
#include "games/pullpin/hazards/Gun.h"

namespace PullThePinGame {

class FreezeGun : public Gun {
public:
    static constexpr float FREEZE_FX_TIME = 1;          // seconds the ice effect stays on the victim
    static constexpr float FREEZE_FX_HEIGHT = 0.85f;   // world units above the victim's origin

    // --- level data
    engine::Ref<engine::Node> objFreeze;    // the ice blast, hidden until the shot
    engine::Ref<engine::Node> objFreezeFX;  // the ice put on the frozen character

    void BeginGame() override;
    // The shot.
    void onFreeze() { Blast(objFreeze.Get()); }

    static void Describe(engine::TypeBuilder& t);

protected:
    void HitCharacter(Character& victim) override;
    void Discharge() override { onFreeze(); }
};

}  // namespace PullThePinGame
