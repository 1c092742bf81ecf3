#pragma once
// A mad scientist (role BAD_BOY): throws a poison bottle at the girl or the hero as soon as he sees or
// touches them; whoever the poison reaches turns into a duck.
#include "games/pullpin/villains/Villain.h"

namespace PullThePinGame {

class MadScientist : public Villain {
public:
    ROLE GetRole() override { return ROLE::BAD_BOY; }
    bool CheckHitTarget(engine::Node* seen) override;
    void TriggerHitOtherCharacter(Character* other) override;

    // Animation event: the throw frame of the attack.
    void OnThrowEvent();

protected:
    void ListenTo(Characters::HumanAnimationCatcher& relay) override;
    void CreatePools(Game& level) override;

private:
    // The girl or the hero, free.
    static bool IsVictim(Character* other);
};

}  // namespace PullThePinGame
