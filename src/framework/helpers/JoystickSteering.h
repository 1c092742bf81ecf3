#pragma once
// One frame of the joystick steering of the mini-games that walk or fly something over the ground:
// the direction node turns toward the drag (screen x is world x, screen y world z), the moving node
// follows the point ahead on it (the target, a child of the direction node) and stays inside an area
// of the ground, and the model turns to face that point.
#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace Helpers {

struct JoystickRig {
    engine::Node* direction = nullptr;
    engine::Node* mover = nullptr;
    engine::Node* model = nullptr;  // may be null
    const engine::Node* target = nullptr;
};

// drag: the knob's offset from the press, (screen x, 0, screen y); zero turns nothing. followShare and
// turnShare: the shares of the way this frame (clamped to 0..1). areaMin and areaMax bound the
// mover's (x, z); its height is kept. The distance the mover went.
float SteerWithJoystick(const JoystickRig& rig, const glm::vec3& drag, float followShare, float turnShare,
                        const glm::vec2& areaMin, const glm::vec2& areaMax);

}  // namespace Helpers
