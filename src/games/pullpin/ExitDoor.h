#pragma once
// The door the hero leaves through to win. When he reaches its goal collider (ExitDoorColliderCheck)
// the door opens, he is centred on it and walks in, the door closes and the level is won:
// OPEN_TIME, then about 0.5 s to the centre and 0.33 s in, then CLOSE_TIME.
//
// The walk-in runs on the level's controller, not on the door, so a door switched off or destroyed on
// the way, or a hero gone from the level, still ends in the win.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class ExitDoor : public GameItem {
public:
    static constexpr float OPEN_TIME = 0.3f;    // seconds from "open" to the first step
    static constexpr float CENTRE_RATE = 2;     // of the centring's progress per second
    static constexpr float ENTER_RATE = 3;      // of the walk into the door per second
    static constexpr float ENTER_DEPTH = 1;     // local z of the hero inside the door
    static constexpr float CLOSE_TIME = 0.5f;   // seconds from "close" to the win

    // --- level data
    engine::Ref<engine::Animator> _doorAnim;       // "open", then "close"; optional
    engine::Ref<engine::Node> tfPhysicChecking;  // kept upright whatever the door's rotation

    bool isActiveAnimation = false;  // the walk-in has started

    void OnCreate() override;

    // The hero's node reached the goal; once per door, only in a running level.
    void OnAnimationStart(engine::Node* objCharactor);

    static void Describe(engine::TypeBuilder& t);

private:
    static engine::Task WalkIn(Game& level, engine::Ref<ExitDoor> door, engine::Ref<engine::Node> walker);
    // Each frame moves the walker's local position toward `to` by the progress t, which grows by
    // rate x frame time, until t reaches 1 or the walker is gone.
    static engine::Task Approach(Game& level, engine::Ref<engine::Node> walker, glm::vec3 to, float rate);
};

}  // namespace PullThePinGame
