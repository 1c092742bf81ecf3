/*
 * Moves a node between listed poses: a request only records the target index and restarts the
 * progress, and OnUpdate does the moving. currentPos stays at the pose being left until the
 * progress reaches 1, so both ends of the interpolation are known throughout.
 */
#include "framework/helpers/CameraMoving.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace Helpers {

void CameraNote::Describe(engine::TypeBuilder& t) { t.Field<&CameraNote::pos>("pos").Field<&CameraNote::rot>("rot"); }

void CameraMoving::OnCreate() {
    if (listNote.empty()) return;
    currentPos = 0;
    ApplyPose(listNote[0], listNote[0], 1);
}

// MoveToPos does the wrapping: with three poses, a request from index 2 asks for 3, which is out
// of range and becomes 0.
void CameraMoving::MoveToNextPos() { MoveToPos(currentPos + 1); }

void CameraMoving::MoveToPos(int pos) {
    if (isMoving || listNote.empty()) return;
    StartMove(pos < 0 || pos >= static_cast<int>(listNote.size()) ? 0 : pos);
}

void CameraMoving::StartMove(int target) {
    next = target;
    currentTime = 0;
    isMoving = true;
}

void CameraMoving::ApplyPose(const CameraNote& from, const CameraNote& to, float t) {
    if (!tfMoving) return;
    tfMoving->SetLocalPosition(glm::mix(from.pos, to.pos, t));
    // The angles are mixed as plain numbers, so 350 to 10 degrees turns back through 180 instead
    // of crossing 0.
    tfMoving->SetLocalEulerAngles(glm::mix(from.rot, to.rot, t));
}

void CameraMoving::OnUpdate() {
    if (!isMoving) return;
    const int count = static_cast<int>(listNote.size());
    // The list may have shrunk under a running move; land on whatever still exists.
    const int from = std::clamp(currentPos, 0, std::max(count - 1, 0));
    const int to = std::clamp(next, 0, std::max(count - 1, 0));
    // Both indices clamp to 0 for an empty list, so this must return before the list is read.
    if (count == 0) {
        isMoving = false;
        return;
    }
    // No duration means arriving at once rather than dividing by zero.
    currentTime = timveMoving > 0 ? std::min(currentTime + Time().deltaTime / timveMoving, 1.0f) : 1.0f;
    ApplyPose(listNote[from], listNote[to], currentTime);
    if (currentTime >= 1) {
        currentPos = to;
        isMoving = false;
    }
}

void CameraMoving::Describe(engine::TypeBuilder& t) {
    t.Field<&CameraMoving::listNote>("listNote")
        .Field<&CameraMoving::currentPos>("currentPos")
        .Field<&CameraMoving::timveMoving>("timveMoving")
        .Field<&CameraMoving::tfMoving>("tfMoving")
        .Operation<&CameraMoving::MoveToNextPos>("MoveToNextPos")
        .Operation<&CameraMoving::MoveToPos>("MoveToPos");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::CameraMoving, "CameraMoving")
