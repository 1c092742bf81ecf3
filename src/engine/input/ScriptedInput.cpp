/*
 * Plays a list of finger steps by queuing at most one pointer event a frame into the input system.
 * The builder calls append steps; Advance works on the current one, counts its frames and moves on
 * when they are used up. screenPosition carries over from step to step, so a drag starts and a
 * release happens wherever the finger was left.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput& ScriptedInput::Press(const glm::vec3& worldPoint) { return Add({Kind::PRESS, true, worldPoint}); }

ScriptedInput& ScriptedInput::PressScreen(const glm::vec2& screenPoint) {
    return Add({Kind::PRESS, false, {screenPoint, 0}});
}

ScriptedInput& ScriptedInput::DragTo(const glm::vec3& worldPoint, int frames) {
    // At least one frame, because Advance divides by the frame count.
    return Add({Kind::DRAG, true, worldPoint, std::max(frames, 1)});
}

ScriptedInput& ScriptedInput::DragToScreen(const glm::vec2& screenPoint, int frames) {
    return Add({Kind::DRAG, false, {screenPoint, 0}, std::max(frames, 1)});
}

ScriptedInput& ScriptedInput::Release() { return Add({Kind::RELEASE}); }

ScriptedInput& ScriptedInput::Wait(int frames) {
    if (frames > 0) Add({Kind::WAIT, false, {0, 0, 0}, frames});
    return *this;
}

ScriptedInput& ScriptedInput::Add(Step step) {
    steps.push_back(step);
    return *this;
}

void ScriptedInput::Restart(int newPointerId) {
    pointerId = newPointerId;
    steps.clear();
    current = 0;
    framesIntoStep = 0;
    screenPosition = dragStart = glm::vec2(0);
}

bool ScriptedInput::Done() const { return current >= steps.size(); }

bool ScriptedInput::ScreenPointOf(const Step& step, const World& world, glm::vec2& out) const {
    if (!step.isWorldPoint) {
        out = glm::vec2(step.point);
        return true;
    }
    const Camera* camera = Camera::Main(world);
    if (!camera) {
        LogError("scripted input of pointer " + std::to_string(pointerId) +
                 ": no main camera to place a world point; the step is skipped");
        return false;
    }
    out = glm::vec2(camera->WorldToScreenPoint(step.point));
    return true;
}

void ScriptedInput::Advance(InputSystem& input, const World& world) {
    if (Done()) return;
    const Step& step = steps[current];
    ++framesIntoStep;
    glm::vec2 target;
    switch (step.kind) {
        case Kind::PRESS:
            if (ScreenPointOf(step, world, target)) {
                screenPosition = target;
                input.PointerDown(pointerId, screenPosition);
            }
            break;
        case Kind::DRAG:
            // Taken before screenPosition moves, since later frames of the drag interpolate from
            // this fixed start.
            if (framesIntoStep == 1) dragStart = screenPosition;
            if (ScreenPointOf(step, world, target)) {
                const float k = static_cast<float>(framesIntoStep) / static_cast<float>(step.frames);
                // From x 100 to 200 in 4 frames this gives 125, 150, 175 and then the target
                // itself, free of rounding. A world target is projected anew each frame, so the
                // path bends with a moving camera.
                screenPosition = framesIntoStep == step.frames ? target : dragStart + (target - dragStart) * k;
                input.PointerMove(pointerId, screenPosition);
            }
            break;
        case Kind::RELEASE:
            input.PointerUp(pointerId, screenPosition);
            break;
        case Kind::WAIT:
            break;
    }
    // Frames are counted even when the step found no camera, so a skipped step takes its usual
    // time and the script cannot stall.
    if (framesIntoStep >= step.frames) {
        ++current;
        framesIntoStep = 0;
    }
}

}  // namespace engine
