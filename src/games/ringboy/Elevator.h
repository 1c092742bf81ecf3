#pragma once
// An elevator of a stealth level. The entry elevator rises from under the floor carrying the boy, opens,
// lets him walk out to its outPoint (where he becomes steerable) and closes; the exit elevator, once he
// has walked to the exit point, swings its door, opens, takes him in to its standPoint and closes, and
// its close wins the level. Each runs its sequence once per begin.
//
// The animator (may be absent: then nothing waits) takes the triggers "Open" and "Close" and must reach
// states named "Open" and "Close".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/ringboy/GameItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace RingBoyGame {

class Player;

class Elevator : public GameItem {
public:
    // ILDE is the idle state's name as levels and tools know it.
    enum class State : int32_t {
        ILDE = -1, IN_MOVE_UP = 0, IN_OPEN = 1, IN_GO_OUT = 2, IN_CLOSE = 3, OUT_OPEN = 4, OUT_GO_IN = 5, OUT_CLOSE = 6
    };
    static constexpr float Y_LOW = -10;        // height the entry elevator rises from
    static constexpr float MOVE_SPEED = 10;    // units a second
    static constexpr float GO_OUT_SPEED = 3;   // the boy's walk into or out of the cabin, units a second

    // --- level data
    engine::Ref<engine::Node> objDoor;     // swings open as the boy boards; may be absent
    engine::Ref<engine::Node> standPoint;  // inside the cabin
    engine::Ref<engine::Node> outPoint;    // in front of the cabin
    engine::Ref<engine::Animator> animator;

    // --- state
    glm::vec3 startPosition{0};  // where the elevator was created
    glm::vec3 playerPosition{0};  // the boy during a walk in or out
    glm::vec3 playerTargetPosition{0};
    engine::Ref<Player> player;   // while the elevator serves him
    State state = State::ILDE;

    void Open();
    void Close();
    glm::vec3 GetStandPoint() const;
    glm::vec3 GetOutPoint() const;
    glm::vec3 GetForward() const;
    // The entry sequence, from idle.
    void MoveIn();
    // The exit sequence, from idle, for the boy it took when the game began.
    void MoveOut();
    void SetState(State value);

    void OnCreate() override;
    void BeginGame() override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool AnimatorIn(const char* stateName) const;
    // Walks the boy toward playerTargetPosition; true once he is there.
    bool WalkPlayer(float dt);
};

const std::vector<std::pair<std::string, int>>& EnumNames(Elevator::State);

}  // namespace RingBoyGame
