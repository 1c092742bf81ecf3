#pragma once
// Lets a thing in the level take touches itself, as a pin that the finger drags out: a press that is
// not on a screen control goes to the topmost 2D collider under the finger whose node, or an ancestor
// of it, carries an active PointerTarget2D. That press then belongs to the target until release, like
// a control's press: drags and the release follow it wherever the finger goes, and the release over
// the same target is also a click. A press that finds no target goes to the touch surface.
//
// Topmost: the target whose node is nearest the main camera along its view (smallest world z for the
// usual camera at negative z looking along +z); between equals, the one later in scene order.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/PersistentCalls.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class TypeBuilder;
class World;

class PointerTarget2D : public Component {
public:
    // Each is invoked with a const PointerEventData* that lives for the length of the call. Its world
    // positions lie on the plane z of this target's node.
    PersistentCalls onPointerDown;
    PersistentCalls onDrag;
    PersistentCalls onPointerUp;
    PersistentCalls onClick;  // after onPointerUp, when the release is over this target again

    // Invokes the list that matches event.phase (DOWN, DRAG, UP; others are not sent to targets).
    void Deliver(const PointerEventData& event);
    void DeliverClick(const PointerEventData& event);

    // The target that takes a press at the world point (x, y), or nullptr. Finds nothing in a world
    // without 2D physics.
    static PointerTarget2D* TopmostAt(World& world, glm::vec2 worldPoint);

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
