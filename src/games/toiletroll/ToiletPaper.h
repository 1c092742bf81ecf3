#pragma once
// The roll of a toilet-roll run. The game puts its node on the road; the roll moves its own inner nodes:
// sideways toward the finger's target (tfMovingX), up during a ramp's jump (tfMovingY), tilted while it
// swerves (tfRotateY), turned with the road (tfRotateRoad) and scaled with its thickness (tfScale).
//
// What it rolls into is known by the other node's name, lower-cased, the first match winning: "jump" a
// ramp, "obstacle" the end of the run, "poop" thinner, "paper" thicker (the pickup is taken).
// The keyboard's A makes the roll jump as a ramp does.
//
// Thickness aims at scaleRate less the share of the run done, kept within 0.5..3, so the roll unwinds as
// it goes.
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "games/toiletroll/GameItem.h"

namespace Characters {
class Emoji;
}

namespace engine {
class Collider3D;
class Rigidbody3D;
class TypeBuilder;
}  // namespace engine

namespace RollGame {

class ToiletPaper : public GameItem {
public:
    static constexpr float MOVEXDISTANCE = 1.5f;  // sideways limit, world units from the road's middle
    static constexpr float MAXROTATE = 15;        // tilt limit, degrees
    static constexpr float speed = 0.0008f;       // sideways units per pixel of finger offset per frame
    static constexpr float MIN_SCALE = 0.5f, MAX_SCALE = 3;

    // --- level data
    engine::Ref<engine::Node> tfMovingX, tfMovingY, tfRotateY, tfRotateRoad, tfScale;
    engine::AnimationCurve jumpHeightCurve;  // height over the jump's time 0..1
    float STARTROTATE = 180;                 // yaw of the tilt node at rest, degrees
    float scaleRate = 1;                     // thickness before the share of the run is taken off
    engine::Ref<Characters::Emoji> _emoji;   // the roll's bubble; may be absent
    bool isMove = true;                      // the tick moves the inner nodes
    float jumpHeight = 3;
    float jumpSpeed = 1;     // jump time per second
    float toiletScale = 0.5f; // thickness change per pickup or poop

    // --- state
    engine::Ref<engine::Rigidbody3D> _rid;  // on the roll's node
    engine::Ref<engine::Collider3D> _col;   // on it or under it
    glm::vec3 nextPos{0};  // sideways target; only x changes
    float dtY = 0;         // the road's yaw, -180..180
    float percentMove = 0; // share of the run done, 0..1
    float lastX = 0;       // sideways position at the previous tick
    float rotate = 0;      // tilt now, degrees
    float timeJump = 0;
    bool isJump = false;

    float GetScaleRate() const;
    void OnSetDistance(float dis);
    void UpdateRotate(float rot);
    // dx: the finger's offset from its press point, pixels.
    void OnMoveX(float dx);
    void OnStopMove() { isMove = false; }
    void StartJump() { isJump = true; }
    // Off the road for good (the run's flight off the end): a body thrown by its own impulse.
    void FlyOff();

    std::string DataFault() const override;
    void OnCreate() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void Happy();
    void Angry(engine::Node& other);
    // Off the road the roll's collider is a solid that lands on the ground; on it, a trigger that
    // hears what it rolls into.
    void Solid();
    // Knocked off the road: the body falls and tumbles, pushed back and a little aside.
    void Knock();
};

}  // namespace RollGame
