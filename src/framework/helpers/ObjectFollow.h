#pragma once
// Keeps a node at a fixed offset from a target, gliding after it (or sticking to it with speed 0),
// optionally turned to look at it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class ObjectFollow : public engine::Component {
public:
    glm::vec3 currentPos{0};  // offset from the target to keep, world units; taken when created
    engine::Ref<engine::Node> tfFlowObject;  // the target; none: the node stays where it is
    bool isMoving = true;
    bool isLookAtObject = false;
    glm::vec3 startPos{0};  // own world position when created
    float speed = 1;        // share of the gap closed per second; 0 sticks to the target exactly

    // Takes the present offset to the target as the one to keep.
    void OnUpdatePosition();

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Helpers
