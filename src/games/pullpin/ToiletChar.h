#pragma once
// The little toilet that must be reached by water and must not be reached by fire. Whatever touches it
// with "water" in its node's name (in any letter case) wins the level, with "fire" loses it; either is
// swallowed (its node destroyed). A bomb touching it also loses the level (Bomb).
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Collider2D;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class Emoji;
}

namespace PullThePinGame {

class ToiletChar : public GameItem {
public:
    // --- level data
    engine::Ref<Characters::Emoji> _emoji;  // its mood bubble

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnTouched(engine::Node* other, bool byTrigger);
};

}  // namespace PullThePinGame
