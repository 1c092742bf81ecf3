#pragma once
// A bully (role BAD_BOY): runs after the girl he sees and grabs her when he reaches her (the level is
// lost a second later); throws a booger at the hero he sees or touches (the hero panics).
#include "games/pullpin/villains/Villain.h"

namespace PullThePinGame {

class BullyGuy : public Villain {
public:
    ROLE GetRole() override { return ROLE::BAD_BOY; }
    bool CheckHitTarget(engine::Node* seen) override;
    void TriggerHitOtherCharacter(Character* other) override;

    // Animation events: the throw frame of the attack, the grab frame of the grab.
    void OnThrowEvent();
    void OnCatchedEvent() { Carry(true); }

protected:
    void ListenTo(Characters::HumanAnimationCatcher& relay) override;
    void CreatePools(Game& level) override;
    // The level's service that throws the kind's projectile.
    virtual ThrowService Projectile() const;
};

}  // namespace PullThePinGame
