#pragma once
// One diver: brought in along the board (RUN), waiting at its end (IDLE), in the air (JUMP) or missed
// (DIE: the node goes two seconds later). Steering shifts its tfMovingX part sideways, at most 0.7
// either way; a coin (a trigger named "money") it flies through is taken, with a burst where it was.
//
// With the application's hasPoop the diver is its animated model (`_anim`, told "idle", "run" and
// "jump", turned back along the board while it waits), and a miss swaps it for the splash; without it
// the diver is the static booger model (`objPoop`) and nothing animates.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider3D;
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace DiveGame {

class Game;

enum class PoopStatus : int32_t { IDLE = 0, RUN = 1, JUMP = 2, DIE = 3 };
const std::vector<std::pair<std::string, int>>& EnumNames(PoopStatus);

class PoopItem : public engine::Component {
public:
    static constexpr float MAX_SHIFT = 0.7f;
    static constexpr float GONE_AFTER = 2;  // seconds from a miss to the node's end
    static constexpr float BURST_LIFETIME = 2;
    static constexpr float TURN_TIME = 0.1f;

    // --- template data
    engine::Ref<engine::Animator> _anim;  // the animated model, shown with hasPoop
    engine::Ref<engine::Node> objWater;   // the splash of a miss
    engine::Ref<engine::Node> objPoop;    // the static model, shown without hasPoop
    engine::Ref<engine::Node> tfMovingX;
    engine::Ref<engine::NodeTemplate> objExplode;  // the burst of a taken coin; may be absent

    // --- state
    engine::Ref<Game> game;  // set when the game makes it
    PoopStatus status = PoopStatus::IDLE;

    void OnSetStatus(PoopStatus value);
    void OnMovingX(float dx);

    std::string DataFault() const override;
    void OnCreate() override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    // The animated model when this diver shows it (hasPoop), else null.
    engine::Animator* AnimatedModel() const;
    // Turns the animated model to a yaw about its parent.
    void TurnModel(float yawDegrees) const;
};

}  // namespace DiveGame
