#pragma once
// The girl (role GIRL): the target the hero must reach. She walks toward the hero or a tied-up
// character she sees, wins the target when the hero reaches her, and loses the level when she dies or
// falls into a dead zone.
#include <functional>

#include "games/pullpin/Character.h"

namespace Characters {
class HumanAnimationCatcher;
}

namespace PullThePinGame {

class Human : public Character {
public:
    engine::Ref<Characters::HumanAnimationCatcher> catcher;  // on the animator's node
    engine::Ref<Characters::CharacterLook> characterHandler;
    // Run when her slap lands; set by a suitor who gave her a heart. May be empty.
    std::function<void()> slapCallback;

    ROLE GetRole() override { return ROLE::GIRL; }
    void BeginGame() override;
    void SetState(STATE value) override;
    void TriggerHitOtherCharacter(Character* other) override;
    bool CheckHitTarget(engine::Node* target) override;
    void TriggerWin() override;
    void TriggerDetected() override;
    void TriggerSlap() override;
    void TriggerDead() override;
    void TriggerHitDeadZone() override;

    void OnSlapEnd();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Ref<Characters::HumanAnimationCatcher> listenedCatcher;
};

}  // namespace PullThePinGame
