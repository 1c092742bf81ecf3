/*
 * Lets a finger slide the pin's display along the node's up axis. A press records the starting
 * projection and local position, each drag offsets from those, and release ends the drag and
 * restores the touch box saved at creation.
 */
#include "games/pullpin/MirrorPin.h"

#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics2d/ShapeColliders2D.h"
#include "games/pullpin/PinShape.h"

namespace PullThePinGame {

void MirrorPin::OnCreate() {
    GameItem::OnCreate();
    if (col2D) saveSize = col2D->size;
}

void MirrorPin::OnPointerDown(const engine::PointerEventData* data) {
    if (!data || !data->IsPrimary() || !display) return;
    if (col2D) col2D->size = {HELD_TOUCH_SIZE, HELD_TOUCH_SIZE};
    isTouchDown = true;
    // Only movement along the up axis counts; sideways motion leaves the dot product unchanged.
    startDot = glm::dot(data->worldPosition, GetNode()->Up());
    defaultPos = display->LocalPosition();
}

void MirrorPin::OnDrag(const engine::PointerEventData* data) {
    if (!data || !data->IsPrimary() || !isTouchDown || !display) return;
    const float d = glm::dot(data->worldPosition, GetNode()->Up()) - startDot;
    nextDot = d;
    glm::vec3 position = defaultPos + d * glm::vec3(0, 1, 0);
    // Limits the distance from the local origin, not from the press: with length 2, a position of
    // (0,3,0) is scaled by 2/3 to (0,2,0).
    if (const float reach = glm::length(position); reach > length) position *= length / reach;
    display->SetLocalPosition(position);
}

void MirrorPin::OnPointerUp(const engine::PointerEventData* data) {
    if (!data || !data->IsPrimary()) return;
    isTouchDown = false;
    if (col2D) col2D->size = saveSize;
}

void MirrorPin::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&MirrorPin::pinShape>("pinShape")
        .Field<&MirrorPin::display>("display")
        .Field<&MirrorPin::col2D>("col2D")
        .Field<&MirrorPin::length>("length")
        .Operation<&MirrorPin::OnPointerDown>("OnPointerDown")
        .Operation<&MirrorPin::OnDrag>("OnDrag")
        .Operation<&MirrorPin::OnPointerUp>("OnPointerUp");
}

}  // namespace PullThePinGame

ENGINE_REGISTER_COMPONENT(PullThePinGame::MirrorPin, "PullThePinGame.MirrorPin")
