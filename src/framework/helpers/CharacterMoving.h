#pragma once
// Walks a display node along a MovingPath: moves it, turns it smoothly to face the way it goes, and
// tells its animator "walk" when it sets off and "idle" when it stops.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace Helpers {

class MovingPath;

class CharacterMoving : public engine::Component {
public:
    static constexpr float ROTATE_RATE = 10;  // share of the remaining turn per second

    engine::Ref<MovingPath> path;        // none: the character stands
    engine::Ref<engine::Node> display;   // the walking node
    engine::Ref<engine::Animator> animator;  // optional
    bool isWalking = false;

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Fire(const char* trigger) const;

    glm::quat facing{1, 0, 0, 0};
    bool hasFacing = false;
};

}  // namespace Helpers
