#pragma once
// Moves a node along a Bezier path at a steady speed, facing where it will be one frame later
// (people walking their routes).
//
// Looking ahead goes through a helper node (tfNextTransform) placed on the path each frame. Without
// one the component makes an empty node next to its own (a child would be carried and turned along
// with the walker) and destroys it again with itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/path/BezierPath.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

class MovingItemWithPath : public engine::Component {
public:
    engine::Ref<engine::BezierPath> path;
    bool isMoving = false;
    engine::Ref<engine::Node> tfNextTransform;
    // Called once when a STOP walk reaches the end of its path; may be empty.
    std::function<void()> OnAnimationDone;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::REVERSE;
    float speed = 5;  // units per second along the path
    float distanceTravelled = 0;
    bool isDone = false;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool madeNextTransform = false;
};

}  // namespace Helpers
