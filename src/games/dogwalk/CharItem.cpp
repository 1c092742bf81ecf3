/*
 * Draws the owner toward the leash's end over the ground, keeping its own height and turning to
 * face the way it goes. The distance left after the step chooses between walking and idling, and a
 * trigger is sent only when that choice changes.
 */
#include "games/dogwalk/CharItem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/data/TypeRegistry.h"

namespace AwkwardGame {

void CharItem::OnWin() {
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger("win");
}

void CharItem::UpdateGame(float dt) {
    GameItem::UpdateGame(dt);
    const engine::Node* leash = tfFollowPosition.Get();
    if (!leash) return;
    engine::Node* node = GetNode();
    glm::vec3 toward = leash->Position() - node->Position();
    toward.y = 0;
    // At the leash's end there is no direction to normalize, so the last facing is kept.
    if (glm::length(toward) > 1e-4f)
        node->SetRotation(glm::quatLookAt(-glm::normalize(toward), glm::vec3(0, 1, 0)));
    // At speed 1 a frame of 0.02 s covers 2% of the gap; the clamp keeps a long frame from
    // overshooting.
    glm::vec3 next = glm::mix(node->Position(), leash->Position(), std::clamp(speed * dt, 0.0f, 1.0f));
    next.y = node->Position().y;
    node->SetPosition(next);
    glm::vec3 left = leash->Position() - next;
    left.y = 0;
    distance = glm::length(left);
    const bool walking = distance >= WALKING;
    if (walking == _move) return;
    _move = walking;
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger(walking ? "walk" : "idle");
}

void CharItem::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&CharItem::tfFollowPosition>("tfFollowPosition")
        .Field<&CharItem::_animator>("_animator")
        .Field<&CharItem::speed>("speed");
}

}  // namespace AwkwardGame

ENGINE_REGISTER_COMPONENT(AwkwardGame::CharItem, "AwkwardGame.CharItem")
