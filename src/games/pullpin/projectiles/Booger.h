#pragma once
// A booger: harms nobody, but one that hits the hero sticks to him (under his boogerDummy) and sends
// him into a panic, running at four times his start speed; it stays on him. One that hits anything
// else dissolves and goes back to its pool.
#include "games/pullpin/projectiles/DissolvingBullet.h"

namespace PullThePinGame {

class Booger : public DissolvingBullet {
public:
    bool isHitCharacter = false;  // stuck on the hero

    void BeginGame() override;
    void Explode(engine::Node* go) override;

protected:
    bool IsStuck() const override { return isHitCharacter; }
};

}  // namespace PullThePinGame
