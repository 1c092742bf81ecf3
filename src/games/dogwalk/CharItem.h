#pragma once
// The dog's owner: follows the end of the leash (tfFollowPosition), walking while it is 0.3 or more
// away.
#include "engine/core/Object.h"
#include "games/dogwalk/GameItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace AwkwardGame {

class CharItem : public GameItem {
public:
    static constexpr float WALKING = 0.3f;  // from the leash's end, units

    engine::Ref<engine::Node> tfFollowPosition;
    engine::Ref<engine::Animator> _animator;  // may be absent: "walk", "idle", "win"
    float speed = 1;  // share per second of the way to the leash's end
    float distance = 0;
    bool _move = false;

    void OnWin();
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace AwkwardGame
