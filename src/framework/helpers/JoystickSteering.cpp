/*
 * Turns the first finger into joystick state, and a drag into one frame of movement.
 * ReadJoystickTouch keeps isTouch, startPos and curPos in the caller's variables, which must live
 * on from frame to frame. SteerWithJoystick keeps nothing: it turns the direction node first and
 * reads the target's position after that, because the target is carried round by the turn.
 */
#include "framework/helpers/JoystickSteering.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "framework/helpers/InputWrapper.h"
#include "framework/helpers/UITouchControl.h"

namespace Helpers {

namespace {

// The rotation turned `share` of the way from `from` to facing `direction` along the ground.
glm::quat TurnToward(const glm::quat& from, glm::vec3 direction, float share) {
    // A direction straight up or down has no length once flattened, and normalizing it would give
    // NaN, so the old rotation is kept.
    direction.y = 0;
    if (glm::length(direction) < 1e-5f) return from;
    // The engine's forward is +z; glm looks along -z.
    const glm::quat facing = glm::quatLookAt(-glm::normalize(direction), glm::vec3(0, 1, 0));
    // A share above 1, as a long frame may give, would swing past the facing.
    return glm::slerp(from, facing, std::clamp(share, 0.0f, 1.0f));
}

}  // namespace

JoystickTouch ReadJoystickTouch(const engine::World& world, UITouchControl* joystick, engine::Node* hint, bool& isTouch,
                                glm::vec3& startPos, glm::vec3& curPos) {
    const InputWrapper touches(world);
    const glm::vec3 at = touches.GetTouchPosition(0);
    JoystickTouch touch;
    if (touches.GetTouchDown(0)) {
        touch.pressed = true;
        if (hint) hint->SetActive(false);
        isTouch = true;
        if (joystick) joystick->OnSetStartPos({at.x, at.y});
        startPos = {at.x, 0, at.y};
    }
    // Handled before the isTouch block, so on the frame of the release the knob is not moved again
    // and curPos keeps its last value.
    if (touches.GetTouchUp(0)) {
        touch.released = true;
        isTouch = false;
        startPos = glm::vec3(0);
        if (joystick) joystick->OnSetMouseUp();
    }
    if (isTouch) {
        if (joystick) joystick->OnUpdatePos({at.x, at.y});
        curPos = {at.x, 0, at.y};
    }
    return touch;
}

float SteerWithJoystick(const JoystickRig& rig, const glm::vec3& drag, float followShare, float turnShare,
                        const glm::vec2& areaMin, const glm::vec2& areaMax) {
    if (!rig.direction || !rig.mover || !rig.target) return 0;
    if (drag != glm::vec3(0)) rig.direction->SetRotation(TurnToward(rig.direction->Rotation(), drag, turnShare));
    const glm::vec3 from = rig.mover->Position();
    glm::vec3 p = glm::mix(from, rig.target->Position(), std::clamp(followShare, 0.0f, 1.0f));
    p.x = std::clamp(p.x, areaMin.x, areaMax.x);
    p.z = std::clamp(p.z, areaMin.y, areaMax.y);
    // The mix blends the height too, so the mover's own is put back.
    p.y = from.y;
    rig.mover->SetPosition(p);
    if (rig.model) {
        const glm::vec3 toward = rig.target->Position() - rig.model->Position();
        if (glm::length(glm::vec2(toward.x, toward.z)) > 1e-4f)
            rig.model->SetRotation(TurnToward(rig.model->Rotation(), toward, turnShare));
    }
    // Measured after the clamp: a mover at x = 5 with areaMax.x = 5 and a target straight ahead at
    // x = 7 reports 0.
    return glm::distance(from, p);
}

}  // namespace Helpers
