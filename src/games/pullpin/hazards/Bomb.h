#pragma once
// A bomb that goes off once: when a gun shoots it, when it lands on spikes (and takes them away), when
// another bomb hits it, or when it hits the toilet character (which loses the level). Exploding shows
// objExp in its place and hides the bomb; what the explosion does by itself is template data.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class Bomb : public GameItem {
public:
    // --- level data
    engine::Ref<engine::Node> objExp;  // the explosion, hidden under the bomb until it goes off

    bool isExplode = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Once; later calls do nothing.
    void Explode();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
