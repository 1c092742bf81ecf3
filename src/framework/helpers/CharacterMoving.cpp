/*
 * Asks the path for the next position each frame and derives the rest from the answer: a changed
 * position means walking and gives the heading, an unchanged one means standing. Triggers fire
 * only when isWalking flips, and the turn toward the last heading goes on after the walk ends.
 */
#include "framework/helpers/CharacterMoving.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "framework/helpers/MovingPath.h"

namespace Helpers {

void CharacterMoving::Fire(const char* trigger) const {
    if (animator) animator->SetTrigger(trigger);
}

void CharacterMoving::OnUpdate() {
    if (!display) return;
    const float dt = Time().deltaTime;
    if (path) {
        const glm::vec3 position = display->Position();
        const glm::vec3 p = path->GetPosition(dt, position);
        if (p != position) {
            const glm::vec3 heading = p - position;
            const glm::vec3 up(0, 1, 0);
            // Straight up or down has no facing on the ground; keep the last one.
            if (glm::length(glm::cross(heading, up)) > 1e-6f) {
                // The look-at needs a unit direction; the check above has already ruled out a zero
                // heading.
                facing = glm::quatLookAtLH(glm::normalize(heading), up);
                hasFacing = true;
            }
            display->SetPosition(p);
            if (!isWalking) {
                isWalking = true;
                Fire("walk");
            }
        } else if (isWalking) {
            isWalking = false;
            Fire("idle");
        }
    }
    // Until there is a first heading the node keeps its own rotation. At 0.02 s a fifth of the
    // remaining turn is made.
    if (hasFacing && display->Rotation() != facing)
        display->SetRotation(glm::slerp(display->Rotation(), facing, std::min(dt * ROTATE_RATE, 1.0f)));
}

void CharacterMoving::Describe(engine::TypeBuilder& t) {
    t.Field<&CharacterMoving::path>("path")
        .Field<&CharacterMoving::display>("display")
        .Field<&CharacterMoving::animator>("animator");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::CharacterMoving, "CharacterMoving")
