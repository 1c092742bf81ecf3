#pragma once
// The toilet's slide to and fro along its track: the moving node goes from -distance to +distance on
// its local z and back, `speed` sweeps a second, from the near end each time it is enabled, until
// stopped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class TypeBuilder;
}

namespace DiveGame {

class TargetMoving : public engine::Component {
public:
    float speed = 1;
    float distance = 1.5f;
    engine::Ref<engine::Node> moveTransform;

    float currentPos = 0;  // 0..1 along the track
    bool isUp = true;      // toward +distance
    glm::vec3 startPos{0};
    bool isPlay = false;

    void OnStop() { isPlay = false; }
    // The moving node's local z for a place 0..1 along the track.
    float TrackZ(float place) const { return -distance + 2 * distance * place; }

    void OnEnable() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace DiveGame
