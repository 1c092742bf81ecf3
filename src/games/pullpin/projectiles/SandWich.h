#pragma once
// A sandwich: the character it hits turns into a fat man. A girl or hero turned loses the level once
// the fat man has dissolved; a villain does not.
#include "games/pullpin/projectiles/Bullet.h"

namespace PullThePinGame {

class SandWich : public Bullet {
public:
    void Explode(engine::Node* go) override;
};

}  // namespace PullThePinGame
