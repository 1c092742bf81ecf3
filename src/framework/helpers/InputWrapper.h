#pragma once
// Touch queries for mini-games that poll fingers instead of taking touch-surface events.
//
// Reads the input system of the world it is made for; without one there are no touches. Touch indexes count the pointers known this frame in order of press, those released
// in this frame included; an index out of range is a touch that does not exist. Positions are screen
// pixels, origin bottom left.
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace Helpers {

class InputWrapper {
public:
    explicit InputWrapper(const engine::World& world) : world(world) {}

    int TouchCount() const;
    // Any touch at all is on the screen; the index is not looked at.
    bool IsTouchOnScreen(int index) const;
    // Touch index began in this frame.
    bool GetTouchDown(int index) const;
    // Touch index ended in this frame.
    bool GetTouchUp(int index) const;
    // Screen position of touch index, z = 0; the origin when it does not exist.
    glm::vec3 GetTouchPosition(int index) const;
    // Touch index is over a screen control (a HUD button) that would take a press.
    bool IsPointerOverControl(int index) const;
    // The main camera's world point at a screen position, at the depth of minus the camera's world z:
    // the plane z = 0 for a 2D camera at negative z looking along +z. Without a main camera the screen
    // position comes back unchanged.
    glm::vec3 ConvertToWorldPoint(const glm::vec3& screenPosition) const;
    glm::vec3 GetWorldTouchPosition(int index) const;

private:
    const engine::World& world;
};

}  // namespace Helpers
