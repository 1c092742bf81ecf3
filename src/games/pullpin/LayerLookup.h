#pragma once
// Layer names of the pull-the-pin levels resolved through the world's layer table (data/Layers.json).
#include <initializer_list>
#include <string_view>

namespace engine {
class Component;
}

namespace PullThePinGame {

// Index of the named layer for the owner's world; -1 when the world has no data store, the table
// cannot be read or it has no such layer.
int LayerIndex(const engine::Component& owner, std::string_view name);
// Ray-cast mask of the named layers; names the table does not know add nothing.
int LayerMaskOf(const engine::Component& owner, std::initializer_list<std::string_view> names);

}  // namespace PullThePinGame
