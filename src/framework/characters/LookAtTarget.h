#pragma once
// Props that keep facing something: a sign turned to a point, a face card turned to the camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class LookatPos : public engine::Component {
public:
    engine::Ref<engine::Node> tfLookat;  // none: the node keeps its rotation

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

// The same behaviour; scenes point tfLookat at the camera.
class LookatCamera : public LookatPos {};

}  // namespace Characters
