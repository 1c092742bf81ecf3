#pragma once
// A saw running up and down a straight track for as long as the level runs, killing living characters
// that touch it. The saw (objMoving) slides along its parent's local y axis, from 0 to movingDistance
// and back, `speed` runs of the track a second; its collider and kinematic body sit on objMoving, and
// so does this component, which hears the saw's collisions.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace PullThePinGame {

class SpinSaw : public GameItem {
public:
    // --- level data
    engine::Ref<engine::Node> objMoving;   // the saw
    engine::Ref<engine::Node> objNextPos;  // the track's look, stretched to movingDistance
    float movingDistance = 1;              // world units of track
    float speed = 1;                       // track runs per second
    float movingTime = 0;                  // 0..1: where on the track the saw is
    bool isGoingUp = true;

    void BeginGame() override;
    void UpdateGame(float dt) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
