#pragma once
// Shakes a camera about its rest position, the shake dying away as its time runs out.
//
// The rest position is the camera's local position when the component is enabled, or when
// OnUpdatePosition is called after the camera has been moved on purpose.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class CameraShake : public engine::Component {
public:
    static constexpr float SETTLE = 0.3f;  // share of the way to each new shaken point per frame

    engine::Ref<engine::Node> camTransform;  // default: the main camera's node when created
    float shakeDuration = 0;    // seconds left; the shake's size shrinks with it
    float shakeAmount = 0.7f;   // world units of offset per second left
    float decreaseFactor = 1.0f;  // how fast the time runs out
    glm::vec3 originalPos{0};   // rest local position
    bool isShaking = false;

    void Shake(float duration);
    void OnUpdatePosition();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    glm::vec3 RandomInsideUnitSphere() const;
};

}  // namespace Helpers
