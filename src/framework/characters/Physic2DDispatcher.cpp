/*
 * Forwards the start of a 2D collision to an assignable callback; calling an empty std::function
 * would throw, hence the test.
 */
#include "framework/characters/Physic2DDispatcher.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collision2D.h"

namespace Characters {

void Physic2DDispatcher::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collisionEnter2D) collisionEnter2D(collision);
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::Physic2DDispatcher, "Physic2DDispatcher")
