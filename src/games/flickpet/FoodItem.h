#pragma once
// A piece of food in flight. Its first contact decides: a wall with a splat (the food's PoopCheck)
// keeps it stuck there; a scoring surface (trackLayer) scores and removes it at once; anything else
// sulks the player's bubble and removes it a second later. A pet's toilet judges the same contact by
// the food's type (ToiletItem).
#include "engine/core/Object.h"
#include "games/flickpet/Game.h"

namespace Characters {
class PoopCheck;
}
namespace engine {
struct Collision3D;
}

namespace FlickPetGame {

class FoodItem : public GameItem {
public:
    int trackLayer = 0;   // mask of the scoring surfaces' layers (bit n: layer n of Layers.json)
    FOODTYPE type = FOODTYPE::CAT;
    engine::Ref<Characters::PoopCheck> _poopCheck;  // may be absent
    engine::Ref<engine::Rigidbody3D> _rid;

    bool isCalculate = false;  // its first contact has been handled
    bool isJudged = false;     // a toilet has judged it: a food that bounces in one counts once

    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace FlickPetGame
