/*
 * Keeps the rig at the boy and turns screen points into floor points for the drag steering.
 */
#include "games/ringboy/GameCamera.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "games/ringboy/Player.h"

namespace RingBoyGame {

glm::vec3 GameCamera::GetGroundPosition(glm::vec2 screenPos) const {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return glm::vec3(0);
    const engine::Ray ray = camera->ScreenPointToRay(screenPos);
    if (std::abs(ray.direction.y) < 1e-6f) return {ray.origin.x, 0, ray.origin.z};
    // Follows the ray until y is 0: from (0, 10, 0) along (0, -0.8, 0.6) the factor is 12.5, which
    // gives (0, 0, 7.5).
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
}

void GameCamera::LateUpdateGame(float dt) {
    GameItem::LateUpdateGame(dt);
    const Player* boy = player.Get();
    // The rig takes the boy's height too: for a boy at (5, 0, 8) it stands at (5, 0, 7).
    if (boy && boy->IsActive()) GetNode()->SetPosition(boy->GetPosition() + glm::vec3(0, 0, -Z_OFFSET));
}

void GameCamera::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&GameCamera::player>("player").Field<&GameCamera::mainCamera>("mainCamera");
}

}  // namespace RingBoyGame

ENGINE_REGISTER_COMPONENT(RingBoyGame::GameCamera, "RingBoyGame.GameCamera")
