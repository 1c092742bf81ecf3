#pragma once
// Hands the 2D collisions of a node to code elsewhere (a level rule that cares when a prop lands),
// so the prop needs no component of its own.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
struct Collision2D;
}

namespace Characters {

class Physic2DDispatcher : public engine::Component {
public:
    // Called with each collision that starts on this node; none: collisions go unheard.
    std::function<void(const engine::Collision2D&)> collisionEnter2D;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Characters
