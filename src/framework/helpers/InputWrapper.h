#pragma once
// Touch queries for mini-games that poll fingers instead of taking touch-surface events.
//
// Reads the current world's input system (World::Current()); with no world or no input system there
// are no touches. Touch indexes count the pointers known this frame in order of press, those released
// in this frame included; an index out of range is a touch that does not exist. Positions are screen
// pixels, origin bottom left.
#include <glm/glm.hpp>

namespace Helpers {

class InputWrapper {
public:
    static int TouchCount();
    // Any touch at all is on the screen; the index is not looked at.
    static bool IsTouchOnScreen(int index);
    // Touch index began in this frame.
    static bool GetTouchDown(int index);
    // Touch index ended in this frame.
    static bool GetTouchUp(int index);
    // Screen position of touch index, z = 0; the origin when it does not exist.
    static glm::vec3 GetTouchPosition(int index);
    // Touch index is over a screen control (a HUD button) that would take a press.
    static bool IsPointerOverControl(int index);
    // The main camera's world point at a screen position, at the depth of minus the camera's world z:
    // the plane z = 0 for a 2D camera at negative z looking along +z. Without a main camera the screen
    // position comes back unchanged.
    static glm::vec3 ConvertToWorldPoint(const glm::vec3& screenPosition);
    static glm::vec3 GetWorldTouchPosition(int index);
};

}  // namespace Helpers
