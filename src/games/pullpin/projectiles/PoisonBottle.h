#pragma once
// A poison bottle: it bursts where it hits, and every character within explodeRadius to its left and
// right, up to the first wall or pin body on each side, turns into a duck. A girl or hero turned into
// a duck loses the level once the duck has dissolved; a villain does not.
#include "games/pullpin/projectiles/Bullet.h"

namespace PullThePinGame {

class PoisonBottle : public Bullet {
public:
    // --- level data
    float explodeRadius = 0.5f;  // world units on each side

    void Explode(engine::Node* go) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
