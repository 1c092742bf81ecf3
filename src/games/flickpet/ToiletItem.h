#pragma once
// A pet's toilet: food of its pet's type landing in it scores and cheers the pet; other food makes
// the pet sulk.
#include "engine/core/Object.h"
#include "games/flickpet/Game.h"

namespace engine {
struct Collision3D;
}

namespace FlickPetGame {

class ToiletItem : public GameItem {
public:
    engine::Ref<engine::Animator> _animPet;  // "win"
    engine::Ref<Characters::Emoji> _emoji;   // the pet's bubble
    FOODTYPE type = FOODTYPE::CAT;           // the food its pet takes

    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace FlickPetGame
