/*
 * Turns layer names into the indices and bit masks that physics queries use, looked up in the
 * owner's world.
 */
#include "games/pullpin/LayerLookup.h"

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics2d/LayerMask2D.h"
#include "engine/scene/Layers.h"

namespace PullThePinGame {

int LayerIndex(const engine::Component& owner, std::string_view name) {
    return engine::LayerTable::IndexIn(owner.GetWorld(), name);
}

// Sets one bit per known name: layers at indices 3 and 5 give 8 | 32 = 40.
int LayerMaskOf(const engine::Component& owner, std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) mask |= engine::LayerBit(LayerIndex(owner, name));
    return static_cast<int>(mask);
}

}  // namespace PullThePinGame
