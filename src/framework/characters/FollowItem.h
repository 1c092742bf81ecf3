#pragma once
// Pins a node to another one's world position every frame (a shadow under a jumper, a label over
// a moving prop), without its rotation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class FollowItem : public engine::Component {
public:
    engine::Ref<engine::Node> tfFlower;  // none: the node stays where it is

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace Characters
