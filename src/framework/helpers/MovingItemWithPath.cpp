/*
 * Walks its node along a path by adding up distance and asking the path for the point there.
 * OnCreate provides the helper node if none was set, OnUpdate places both nodes and turns the
 * walker, and OnDestroy removes the helper. Once a STOP walk sets isDone, updates do nothing until
 * it is cleared.
 */
#include "framework/helpers/MovingItemWithPath.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace Helpers {

void MovingItemWithPath::OnCreate() {
    if (tfNextTransform) return;
    engine::Node* node = GetNode();
    const std::string name = node->Name() + " next";
    engine::Node* helper = node->Parent() ? node->Parent()->CreateChild(name) : node->GetScene()->CreateNode(name);
    helper->SetPosition(node->Position());
    tfNextTransform = helper;
    // Remembered so that OnDestroy leaves alone a node that was set from outside.
    madeNextTransform = true;
}

void MovingItemWithPath::OnDestroy() {
    if (madeNextTransform && tfNextTransform) engine::Destroy(tfNextTransform.Get());
}

void MovingItemWithPath::OnUpdate() {
    if (!path || !isMoving || isDone) return;
    const float step = speed * Time().deltaTime;
    // Never wrapped here: the distance keeps growing, and endOfPathInstruction tells the path what
    // to make of a value past its end.
    distanceTravelled += step;
    engine::Node* node = GetNode();
    node->SetPosition(path->PointAtDistance(distanceTravelled, endOfPathInstruction));
    const glm::vec3 ahead = path->PointAtDistance(distanceTravelled + step, endOfPathInstruction);
    if (tfNextTransform) tfNextTransform->SetPosition(ahead);
    // Climbing straight up or down leaves world up no use as the up of the look; the path's own
    // answer for that case keeps the rotation finite.
    const glm::vec3 heading = ahead - node->Position();
    // The cross product's length is the heading's length times the sine of its angle to world up,
    // so scaling the limit by the heading makes the test independent of step size. A heading of
    // zero counts as vertical too.
    const bool vertical = glm::length(glm::cross(heading, glm::vec3(0, 1, 0))) <= 1e-6f * glm::length(heading);
    node->LookAt(ahead, vertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    if (endOfPathInstruction == engine::EndOfPathInstruction::STOP && distanceTravelled >= path->Length()) {
        // Set before the call, so a callback that clears isDone to start another walk is not
        // overruled.
        isDone = true;
        if (OnAnimationDone) OnAnimationDone();
    }
}

void MovingItemWithPath::Describe(engine::TypeBuilder& t) {
    t.Field<&MovingItemWithPath::path>("path")
        .Field<&MovingItemWithPath::isMoving>("isMoving")
        .Field<&MovingItemWithPath::tfNextTransform>("tfNextTransform")
        .Field<&MovingItemWithPath::endOfPathInstruction>("endOfPathInstruction")
        .Field<&MovingItemWithPath::speed>("speed")
        .Field<&MovingItemWithPath::distanceTravelled>("distanceTravelled");
}

}  // namespace Helpers

ENGINE_REGISTER_COMPONENT(Helpers::MovingItemWithPath, "MovingItemWithPath")
