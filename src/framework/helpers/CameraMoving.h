#pragma once
// A camera rig that glides between preset poses (an overview, a close-up of the next task...).
//
// Poses are local to the rig's parent. A move takes timveMoving seconds of game time, position and
// Euler angles each interpolated linearly; a request while a move runs is ignored.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TypeBuilder;
}

namespace Helpers {

struct CameraNote {
    glm::vec3 pos{0};  // local position
    glm::vec3 rot{0};  // local Euler angles, degrees

    static void Describe(engine::TypeBuilder& t);
};

class CameraMoving : public engine::Component {
public:
    std::vector<CameraNote> listNote;
    int currentPos = 0;         // index of the pose the rig is at (or leaving)
    float timveMoving = 0.5f;   // seconds per move
    float currentTime = 0;      // 0..1 through the move
    engine::Ref<engine::Node> tfMoving;  // the rig
    bool isMoving = false;
    int next = 0;               // index of the pose being moved to

    // On to the following pose, round to the first after the last.
    void MoveToNextPos();
    // To pose pos; a pose past the last (or below the first) means the first.
    void MoveToPos(int pos);

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void StartMove(int target);
    void ApplyPose(const CameraNote& from, const CameraNote& to, float t);
};

}  // namespace Helpers
