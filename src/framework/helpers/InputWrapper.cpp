/*
 * Answers touch questions by asking the world's input system afresh on each call, so no touch
 * state is kept here. Queries by index go through Touch, which turns a missing input system or an
 * index out of range into an empty optional; the callers turn that into false or the origin. World
 * positions are got by passing a screen position through the main camera.
 */
#include "framework/helpers/InputWrapper.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Helpers {

namespace {

engine::InputSystem* Input(const engine::World& world) { return world.GetSystem<engine::InputSystem>(); }

std::optional<engine::PointerState> Touch(const engine::World& world, int index) {
    engine::InputSystem* input = Input(world);
    if (!input || index < 0 || static_cast<size_t>(index) >= input->PointerCount()) return std::nullopt;
    return input->GetPointer(static_cast<size_t>(index));
}

}  // namespace

int InputWrapper::TouchCount() const {
    engine::InputSystem* input = Input(world);
    return input ? static_cast<int>(input->PointerCount()) : 0;
}

bool InputWrapper::IsTouchOnScreen(int) const { return TouchCount() > 0; }

bool InputWrapper::GetTouchDown(int index) const {
    const auto touch = Touch(world, index);
    return touch && touch->phase == engine::PointerFramePhase::BEGAN;
}

bool InputWrapper::GetTouchUp(int index) const {
    const auto touch = Touch(world, index);
    return touch && touch->phase == engine::PointerFramePhase::ENDED;
}

glm::vec3 InputWrapper::GetTouchPosition(int index) const {
    const auto touch = Touch(world, index);
    return touch ? glm::vec3(touch->screenPosition, 0) : glm::vec3(0);
}

bool InputWrapper::IsPointerOverControl(int index) const {
    const auto touch = Touch(world, index);
    // The control test goes by the pointer's id, not its index. Input cannot be null here: Touch
    // gives a value only after finding the system.
    return touch && Input(world)->IsPointerOverControl(touch->id);
}

glm::vec3 InputWrapper::ConvertToWorldPoint(const glm::vec3& screenPosition) const {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) return screenPosition;
    // A camera at z = -10 gives a depth of 10.
    const float depth = -camera->GetNode()->Position().z;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

glm::vec3 InputWrapper::GetWorldTouchPosition(int index) const { return ConvertToWorldPoint(GetTouchPosition(index)); }

}  // namespace Helpers
