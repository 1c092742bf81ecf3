#pragma once
// One pointer event as the touch surface and screen controls receive it.
#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { DOWN, UP, DRAG, ENTER, EXIT };

struct PointerEventData {
    PointerPhase phase = PointerPhase::DOWN;
    // 0 for the first finger, 1.. for further fingers; mouse buttons are negative (-1 the left one).
    int pointerId = 0;
    glm::vec2 pressScreenPosition{0};  // pixels, origin bottom left
    glm::vec2 screenPosition{0};
    glm::vec3 pressWorldPosition{0};    // where the press hit the surface, in world space
    glm::vec3 worldPosition{0};         // where the pointer hits it now
    glm::vec2 delta{0};                 // screen movement since the previous event of this pointer

    // The first finger or a mouse button: what single-touch game code follows.
    bool IsPrimary() const { return pointerId <= 0; }
};

}  // namespace engine
