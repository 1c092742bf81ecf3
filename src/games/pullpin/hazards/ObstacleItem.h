#pragma once
// Something heavy a pull-the-pin level drops or rolls onto its characters: an anvil, a rolling rock,
// or a toilet. It sits on the layer "Obstacle", where a character's contacts find it; what it does to
// the character is the character's business (Character::TriggerHitObstacle): a falling or rolling
// obstacle kills when its body moves faster than KILL_SPEED.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Rigidbody2D;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

enum class OBSTACLE_TYPE { ANVIL = 0, TOILET = 1, ROLLING_ROCK = 2 };
const std::vector<std::pair<std::string, int>>& EnumNames(OBSTACLE_TYPE);

class ObstacleItem : public GameItem {
public:
    static constexpr float KILL_SPEED = 2.5f;  // units/s; slower obstacles only block

    // --- level data
    OBSTACLE_TYPE Type = OBSTACLE_TYPE::ANVIL;
    engine::Ref<engine::Rigidbody2D> body;

    // Its body moves faster than KILL_SPEED; never without a body.
    bool IsDeadly() const;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
