#pragma once
// A suitor in a top hat (role BAD_BOY): throws a sandwich at the hero he sees or touches (the hero
// turns into a fat man); runs to the girl he sees and offers her a heart, which she answers with a
// slap. Offering the heart holds him in his pose for the rest of the level.
#include "games/pullpin/villains/Villain.h"

namespace engine {
class NodeTemplate;
}

namespace PullThePinGame {

class TopHatGuy : public Villain {
public:
    // --- level data
    engine::Ref<engine::NodeTemplate> heartTemplate;       // what he offers
    engine::Ref<Characters::CharacterLook> handler;         // his look (the heart goes in its left hand); found on the animator's node when not set

    ROLE GetRole() override { return ROLE::BAD_BOY; }
    void BeginGame() override;
    bool CheckHitTarget(engine::Node* seen) override;
    void TriggerHitOtherCharacter(Character* other) override;

    // Animation events: the throw frame of the attack, the end of the giving.
    void OnThrowEvent();
    void OnGiveItemEndEvent();
    // The girl's slap lands.
    void TriggerGetSlap();

    static void Describe(engine::TypeBuilder& t);

protected:
    void ListenTo(Characters::HumanAnimationCatcher& relay) override;
    void CreatePools(Game& level) override;

private:
    void OfferHeart(Character& girl);
};

}  // namespace PullThePinGame
