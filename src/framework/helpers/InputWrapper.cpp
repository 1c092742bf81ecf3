#include "framework/helpers/InputWrapper.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Helpers {

namespace {

engine::InputSystem* Input() {
    engine::World* world = engine::World::Current();
    return world ? world->GetSystem<engine::InputSystem>() : nullptr;
}

std::optional<engine::PointerState> Touch(int index) {
    engine::InputSystem* input = Input();
    if (!input || index < 0 || static_cast<size_t>(index) >= input->PointerCount()) return std::nullopt;
    return input->GetPointer(static_cast<size_t>(index));
}

}  // namespace

int InputWrapper::TouchCount() {
    engine::InputSystem* input = Input();
    return input ? static_cast<int>(input->PointerCount()) : 0;
}

bool InputWrapper::IsTouchOnScreen(int) { return TouchCount() > 0; }

bool InputWrapper::GetTouchDown(int index) {
    const auto touch = Touch(index);
    return touch && touch->phase == engine::PointerFramePhase::BEGAN;
}

bool InputWrapper::GetTouchUp(int index) {
    const auto touch = Touch(index);
    return touch && touch->phase == engine::PointerFramePhase::ENDED;
}

glm::vec3 InputWrapper::GetTouchPosition(int index) {
    const auto touch = Touch(index);
    return touch ? glm::vec3(touch->screenPosition, 0) : glm::vec3(0);
}

bool InputWrapper::IsPointerOverControl(int index) {
    const auto touch = Touch(index);
    return touch && Input()->IsPointerOverControl(touch->id);
}

glm::vec3 InputWrapper::ConvertToWorldPoint(const glm::vec3& screenPosition) {
    engine::World* world = engine::World::Current();
    engine::Camera* camera = world ? engine::Camera::Main(*world) : nullptr;
    if (!camera) return screenPosition;
    const float depth = -camera->GetNode()->Position().z;
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
}

glm::vec3 InputWrapper::GetWorldTouchPosition(int index) { return ConvertToWorldPoint(GetTouchPosition(index)); }

}  // namespace Helpers
