#pragma once
// A camera rig that trails its target at the offset it had when created, closing five times the gap
// per second.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class CameraFlower : public engine::Component {
public:
    static constexpr float FOLLOW_RATE = 5;  // share of the gap per second

    engine::Ref<engine::Node> tfFollower;  // the target
    glm::vec3 detalPos{0};  // offset from the target, world units; taken when created
    bool isMove = true;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Helpers
