/*
 * Eases a node towards its target's position plus a stored world-space offset. OnCreate takes that
 * offset from where both nodes stand, and OnUpdatePosition takes it afresh, so call it after
 * moving either node to a new distance.
 */
#include "framework/helpers/ObjectFollow.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace Helpers {

void ObjectFollow::OnCreate() {
    if (tfFlowObject) {
        OnUpdatePosition();
        if (isLookAtObject) GetNode()->LookAt(tfFlowObject->Position());
    }
    startPos = GetNode()->Position();
}

void ObjectFollow::OnUpdatePosition() {
    if (tfFlowObject) currentPos = GetNode()->Position() - tfFlowObject->Position();
}

void ObjectFollow::OnUpdate() {
    if (!tfFlowObject || !isMoving) return;
    engine::Node* node = GetNode();
    const glm::vec3 target = tfFlowObject->Position() + currentPos;
    if (speed == 0) {
        node->SetPosition(target);
        return;
    }
    if (isLookAtObject) node->LookAt(tfFlowObject->Position());
    // The share is clamped to 1 so a long frame lands on the target instead of passing it: speed 5
    // over 0.3 s asks for 1.5 and gets 1, while 0.02 s closes a tenth of the gap.
    node->SetPosition(glm::mix(node->Position(), target, std::clamp(Time().deltaTime * speed, 0.0f, 1.0f)));
}

void ObjectFollow::Describe(engine::TypeBuilder& t) {
    t.Field<&ObjectFollow::currentPos>("currentPos")
        .Field<&ObjectFollow::tfFlowObject>("tfFlowObject")
        .Field<&ObjectFollow::isMoving>("isMoving")
        .Field<&ObjectFollow::isLookAtObject>("isLookAtObject")
        .Field<&ObjectFollow::speed>("speed")
        .Operation<&ObjectFollow::OnUpdatePosition>("OnUpdatePosition");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::ObjectFollow, "ObjectFollow")
