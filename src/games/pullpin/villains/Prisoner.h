#pragma once
// An escaped prisoner (role BAD_BOY): runs after the girl or the hero he sees; punches the hero dead
// and grabs the girl when he reaches them.
#include "games/pullpin/villains/Villain.h"

namespace PullThePinGame {

class Prisoner : public Villain {
public:
    ROLE GetRole() override { return ROLE::BAD_BOY; }
    bool CheckHitTarget(engine::Node* seen) override;
    void TriggerHitOtherCharacter(Character* other) override;

    // Animation events: the punch frame of the attack, the grab frame of the grab.
    void OnPunchHitEvent() { Punch(); }
    void OnCatchedEvent() { Carry(GuardsCarry()); }

protected:
    void ListenTo(Characters::HumanAnimationCatcher& relay) override;
    // Whether a carry that finds nothing to carry loses the level at once (Carry).
    virtual bool GuardsCarry() const { return false; }
};

}  // namespace PullThePinGame
