#pragma once
// Whether two nodes belong to the same loaded scene: a level reacts only to its own things, never to
// the application scene or a level being loaded beside it.
#include "engine/core/Node.h"

namespace PullThePinGame {

inline bool SameScene(const engine::Node* a, const engine::Node* b) { return a && b && a->GetScene() == b->GetScene(); }

}  // namespace PullThePinGame
