#pragma once
// A control on the screen that a finger clicks: a press that is released over it clicks it.
// Buttons and toggles are controls; the input system hands them presses before the game's touch
// surface sees them.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;
class World;

class ScreenControl : public Component {
public:
    bool interactable = true;

    void SetInteractable(bool value) { interactable = value; }
    // Interactable itself and not locked by an opacity group above.
    bool IsInteractable() const;
    // Whether a touch at the screen point lands on this control: active, interactable, not hidden or
    // let through by an opacity group, a raycast target (an Image on the node decides; without one the
    // control itself is the target) and inside its node's UIRect.
    bool TakesTouchAt(const glm::vec2& screenPoint) const;
    // What a click does; does nothing while the control is not active or not interactable.
    virtual void Click() = 0;

    // The control that a touch at the screen point lands on: among those that take it, the one on the
    // highest canvas sorting order, then the last in scene order (drawn last, so on top). nullptr
    // when none does.
    static ScreenControl* TopmostAt(const World& world, const glm::vec2& screenPoint);

    static void Describe(TypeBuilder& t);

protected:
    bool CanAct() const { return IsActiveAndEnabled() && IsInteractable(); }
};

}  // namespace engine
