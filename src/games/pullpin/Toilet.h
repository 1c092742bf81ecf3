#pragma once
// A toilet: the obstacle of type TOILET that flushes the first character walking into it. The
// character's own contact rules (Character::TriggerHitObstacle) mark it occupied, shrink the character
// into the bowl at flushPoint and then hide it; a second character finds it occupied and is left
// alone. Unlike the other obstacles it never kills by its speed.
#include "engine/core/Object.h"
#include "games/pullpin/hazards/ObstacleItem.h"

namespace engine {
class Animator;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame {

class Toilet : public ObstacleItem {
public:
    Toilet() { Type = OBSTACLE_TYPE::TOILET; }

    // --- level data
    engine::Ref<engine::Animator> animator;  // "hide" when the flush is over; optional
    engine::Ref<engine::Node> flushPoint;    // where a flushed character is placed

    bool isOccupied = false;
    bool isHidden = false;

    bool IsOccupied() const { return isOccupied; }
    // Occupying it plays the flush.
    void SetOccupied(bool occupied);
    // Once.
    void Hide();

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace PullThePinGame
