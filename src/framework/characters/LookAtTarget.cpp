/*
 * Turns the node towards its target's current position on each update, so a moving target is
 * followed; LookatCamera inherits this unchanged.
 */
#include "framework/characters/LookAtTarget.h"

#include "engine/data/TypeRegistry.h"

namespace Characters {

void LookatPos::OnUpdate() {
    if (tfLookat) GetNode()->LookAt(tfLookat->Position());
}

void LookatPos::Describe(engine::TypeBuilder& t) { t.Field<&LookatPos::tfLookat>("tfLookat"); }

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::LookatPos, "LookatPos")
ENGINE_REGISTER_COMPONENT(Characters::LookatCamera, "LookatCamera")
