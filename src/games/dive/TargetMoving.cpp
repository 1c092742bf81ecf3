/*
 * Slides a node by keeping a 0..1 place along the track and turning it into a local z through
 * TrackZ. Enabling restarts the sweep and takes the node's local x and y, which are then written
 * back on every moving frame.
 */
#include "games/dive/TargetMoving.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace DiveGame {

void TargetMoving::OnEnable() {
    isPlay = true;
    isUp = true;
    currentPos = 0;
    engine::Node* moving = moveTransform.Get();
    if (!moving) return;
    startPos = moving->LocalPosition();
    moving->SetLocalPosition({startPos.x, startPos.y, TrackZ(0)});
}

void TargetMoving::OnUpdate() {
    engine::Node* moving = moveTransform.Get();
    if (!isPlay || !moving) return;
    const float step = speed * Time().deltaTime;
    currentPos += isUp ? step : -step;
    // The overshoot is dropped: 0.98 plus a step of 0.05 gives 1.03, which turns the direction and
    // is clamped to 1.
    if (currentPos >= 1) isUp = false;
    if (currentPos <= 0) isUp = true;
    currentPos = std::clamp(currentPos, 0.0f, 1.0f);
    moving->SetLocalPosition({startPos.x, startPos.y, TrackZ(currentPos)});
}

void TargetMoving::Describe(engine::TypeBuilder& t) {
    t.Field<&TargetMoving::speed>("speed")
        .Field<&TargetMoving::distance>("distance")
        .Field<&TargetMoving::moveTransform>("moveTransform");
}

}  // namespace DiveGame

ENGINE_REGISTER_COMPONENT(DiveGame::TargetMoving, "DiveGame.TargetMoving")
