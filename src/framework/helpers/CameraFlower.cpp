/*
 * Eases the node each frame toward the target's position plus the offset captured at creation.
 */
#include "framework/helpers/CameraFlower.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace Helpers {

void CameraFlower::OnCreate() {
    if (tfFollower) detalPos = GetNode()->Position() - tfFollower->Position();
}

void CameraFlower::OnUpdate() {
    if (!tfFollower || !isMove) return;
    engine::Node* node = GetNode();
    // At 0.02 s a tenth of the gap closes; the clamp keeps frames longer than 0.2 s from
    // overshooting.
    const float factor = std::clamp(Time().deltaTime * FOLLOW_RATE, 0.0f, 1.0f);
    node->SetPosition(glm::mix(node->Position(), tfFollower->Position() + detalPos, factor));
}

void CameraFlower::Describe(engine::TypeBuilder& t) {
    t.Field<&CameraFlower::tfFollower>("tfFollower").Field<&CameraFlower::isMove>("isMove");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::CameraFlower, "CameraFlower")
