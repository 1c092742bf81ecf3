#pragma once
// The hero the player guides (role MAIN_CHAR). He heads for what he sees (the girl, an end point),
// wins with the girl when he reaches her, dances at a plain end point, picks up a paper roll (the
// target counts at the pick-up frame of his animation, and the roll goes into his right hand), walks
// out through an exit door, and loses the level when he falls into a dead zone or his dying
// animation ends.
#include "games/pullpin/Character.h"

namespace Characters {
class HumanAnimationCatcher;
}

namespace PullThePinGame {

class Zombie : public Character {
public:
    // --- level data
    engine::Ref<engine::Node> boogerDummy;  // where a thrown booger sticks to him

    engine::Ref<Characters::HumanAnimationCatcher> catcher;  // on the animator's node
    engine::Ref<Characters::CharacterLook> characterHandler;
    engine::Ref<engine::Node> toiletPaper;  // the paper roll being picked up

    ROLE GetRole() override { return ROLE::MAIN_CHAR; }
    int GetLayerMask() override;
    void BeginGame() override;
    bool CheckHitTarget(engine::Node* target) override;
    void TriggerHitOtherCharacter(Character* other) override;
    void TriggerHitEndPoint(engine::Node* obj) override;
    void TriggerDead() override;
    void TriggerPain() override;
    void TriggerPanic() override;
    void TriggerHitDeadZone() override;

    // Animation events, relayed by the catcher while the level runs.
    void OnDeadEndEvent();
    void OnPickItemEvent();

    static void Describe(engine::TypeBuilder& t);

private:
    // The catcher this zombie listens to; its listeners check that the zombie still exists and the
    // level still runs, which is how they stop at level end.
    engine::Ref<Characters::HumanAnimationCatcher> listenedCatcher;
};

}  // namespace PullThePinGame
