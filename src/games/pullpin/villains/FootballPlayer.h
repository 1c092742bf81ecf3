#pragma once
// A bully who throws a football instead of a booger: it hurts the hero, who is lost once his pain is over.
#include "games/pullpin/villains/BullyGuy.h"

namespace PullThePinGame {

class FootballPlayer : public BullyGuy {
protected:
    void CreatePools(Game& level) override;
    ThrowService Projectile() const override;
};

}  // namespace PullThePinGame
