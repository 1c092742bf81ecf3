#pragma once
// Shows or hides a node that level data may leave out (a tutorial hand, a marker): nothing happens
// when it is missing or gone.
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace BaseGame {

inline void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace BaseGame
