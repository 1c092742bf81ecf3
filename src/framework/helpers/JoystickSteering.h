#pragma once
// The joystick steering of the mini-games that walk or fly something over the ground, a frame at a
// time: the primary finger read for the on-screen joystick, then the direction node turned toward the
// drag (screen x is world x, screen y world z), the moving node following the point ahead on it (the
// target, a child of the direction node) inside an area of the ground, and the model turned to face
// that point.
#include <glm/glm.hpp>

namespace engine {
class Node;
class World;
}  // namespace engine

namespace Helpers {

class UITouchControl;

// What the primary finger did this frame.
struct JoystickTouch {
    bool pressed = false;
    bool released = false;
};

// A press hides the hint (may be null), places the joystick's base (may be null) and sets startPos to
// (screen x, 0, screen y); a release lifts the joystick and zeroes startPos; while the finger is down
// the knob follows it and curPos is where it is. isTouch follows the finger.
JoystickTouch ReadJoystickTouch(const engine::World& world, UITouchControl* joystick, engine::Node* hint, bool& isTouch,
                                glm::vec3& startPos, glm::vec3& curPos);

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
