#pragma once
// What a 2D collision touched: the component T on the other collider's node, else on the node of the
// body that collider moves with (a character's collider may sit on a child of its body).
#include "engine/core/Node.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace PullThePinGame {

template <class T>
T* Touched(const engine::Collision2D& collision) {
    if (!collision.node) return nullptr;
    if (T* found = collision.node->GetComponent<T>()) return found;
    return collision.rigidbody ? collision.rigidbody->GetNode()->GetComponent<T>() : nullptr;
}

}  // namespace PullThePinGame
