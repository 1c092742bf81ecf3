#pragma once
// A poop the flyer dropped: landing on a person scores on it and the poop goes a moment later;
// landing anywhere else it stays where it fell as a splat for a second, without a score.
#include "engine/core/Object.h"
#include "games/birdpoop/GameItem.h"

namespace engine {
class Rigidbody3D;
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace Characters {
class PoopCheck;
}

namespace BirdPoopGame {

class DropItem : public GameItem {
public:
    static constexpr float SCORED_SECONDS = 0.1f;  // a poop that hit someone lasts
    static constexpr float LANDED_SECONDS = 1;     // one that hit the ground

    engine::Ref<Characters::PoopCheck> _poopCheck;  // may be absent
    engine::Ref<engine::Rigidbody3D> _rid;
    bool isScore = false;

    bool GetIsScore() const { return isScore; }
    void SetIsScore(bool value) { isScore = value; }

    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace BirdPoopGame
