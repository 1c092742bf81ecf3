#pragma once
// The dog's collider: the spots know the dog by it, and it turns the dog to face a spot's side.
#include "engine/core/Object.h"
#include "games/pee/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PeeSimulator {

class DogItem : public GameItem {
public:
    engine::Ref<engine::Node> tfFlip;  // mirrored in x to face a spot without isFlip

    void OnFlip(bool isFlip);

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PeeSimulator
