#pragma once
// The boy of a stealth level. He rides in on the entry elevator (ELEVATOR_IN), is steered by the
// player's drags (RUN: a dynamic body with gravity, its velocity on the ground set every frame), and
// once the ring is taken and he reaches the end zone walks by himself to the exit point (OUT: a
// kinematic body moved by hand) and boards the exit elevator (ELEVATOR_OUT).
//
// Headings are degrees: 0 looks along +z, 90 along +x. The animator's node is the one that turns; the
// animator's flag "IsRunning" follows his speed.
//
// While he is steered, entering a trigger tagged "DeadZone" or touching a node tagged "Obstacle" (a
// guard, a hazard) loses. The end zone (a trigger tagged "EndZone") reminds him of the ring with a
// bubble until it is taken.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace Characters {
class EmojiHandler;
}

namespace engine {
class Animator;
class Rigidbody3D;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

// The pictures of the boy's bubble, by index into its EmojiHandler's list.
enum class EMOJI : int32_t { RING = 0, DOOR_BUTTON = 1, LAZER_BUTTON = 2 };

class Player : public GameItem {
public:
    enum class State : int32_t { ELEVATOR_IN = 0, RUN = 1, OUT = 2, ELEVATOR_OUT = 3 };
    static constexpr float MIN_SPEED = 0.1f;  // below it the run animation stops

    // --- level data
    engine::Ref<Characters::EmojiHandler> emoji;  // the bubble above him
    engine::Ref<engine::Animator> animator;       // his model; its node is turned to his heading
    engine::Ref<engine::Node> outPoint;           // in front of the exit elevator
    float speed = 3;         // top steering speed and walking speed to the exit, ground units a second
    float moveScale = 4;     // steering gain: velocity per ground unit of drag
    float rotateSpeed = 720; // degrees a second

    // --- state
    engine::Ref<engine::Rigidbody3D> body;        // on his own node
    engine::Ref<engine::Node> rotateTransform;    // the animator's node
    glm::vec3 outPosition{0};  // outPoint's world position when created
    float direction = 0;       // heading now
    float targetDirection = 0; // heading to turn to
    bool isRunning = false;    // mirror of the animation flag "IsRunning"
    glm::vec3 dragVelocity{0}; // built up by dragging
    State state = State::ELEVATOR_IN;
    bool canFinish = false;    // the ring is taken: the end zone lets him out

    void Stop() { dragVelocity = glm::vec3(0); }
    // Adds move x moveScale to the steering velocity, at most speed long.
    void Move(const glm::vec3& move);
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    void SetState(State value);
    void SetRunning(bool value);
    // Shows bubble picture `index` with a sound and a light tap.
    void TriggerEmoji(int index);
    void TriggerEmoji(EMOJI index) { TriggerEmoji(static_cast<int>(index)); }
    // From the entry elevator on to steering.
    void Run();
    // Turns to face along dir (on the ground).
    void SetTargetDirection(const glm::vec3& dir);
    // Steered or walking out by himself.
    bool IsActive() const { return state == State::RUN || state == State::OUT; }
    void TriggerCanEnd() { canFinish = true; }

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;

    static void Describe(engine::TypeBuilder& t);
};

const std::vector<std::pair<std::string, int>>& EnumNames(EMOJI);
const std::vector<std::pair<std::string, int>>& EnumNames(Player::State);

}  // namespace RingBoyGame
