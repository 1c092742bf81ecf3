#pragma once
// The camera rig of a stealth level: while the boy is steered or walks out it stands at his position,
// Z_OFFSET behind him, so the camera (a child placed and turned in the level to look down at the rig)
// keeps him in view; otherwise it stays where it is.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class Camera;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class Player;

class GameCamera : public GameItem {
public:
    static constexpr float Z_OFFSET = 1;

    // --- level data
    engine::Ref<Player> player;
    engine::Ref<engine::Camera> mainCamera;

    // The floor point (y = 0) the camera sees at a screen point (pixels, origin bottom left). A ray that
    // runs along the floor meets it nowhere: its origin is dropped onto the floor instead.
    glm::vec3 GetGroundPosition(glm::vec2 screenPos) const;

    void LateUpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace RingBoyGame
