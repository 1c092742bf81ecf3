/*
 * Turns the dog by overwriting tfFlip's whole local scale, so any other scale set on that node is
 * lost when OnFlip runs.
 */
#include "games/pee/DogItem.h"

#include "engine/data/TypeRegistry.h"

namespace PeeSimulator {

void DogItem::OnFlip(bool isFlip) {
    if (engine::Node* flip = tfFlip.Get()) flip->SetLocalScale(isFlip ? glm::vec3(1) : glm::vec3(-1, 1, 1));
}

void DogItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&DogItem::tfFlip>("tfFlip");
}

}  // namespace PeeSimulator

ENGINE_REGISTER_COMPONENT(PeeSimulator::DogItem, "PeeSimulator.DogItem")
