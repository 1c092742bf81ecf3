#pragma once
// One diver: brought in along the board (RUN), waiting at its end (IDLE), in the air (JUMP) or missed
// (DIE: its picture gives way to a splash and the node goes two seconds later). Steering shifts its
// tfMovingX part sideways, at most 0.7 either way; a coin (a trigger named "money") it flies through is
// taken.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider3D;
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

    // --- template data
    engine::Ref<engine::Node> objWater;  // the splash of a miss
    engine::Ref<engine::Node> objPoop;   // the picture
    engine::Ref<engine::Node> tfMovingX;

    // --- state
    engine::Ref<Game> game;  // set when the game makes it
    PoopStatus status = PoopStatus::IDLE;

    void OnSetStatus(PoopStatus value);
    void OnMovingX(float dx);

    std::string DataFault() const override;
    void OnCreate() override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace DiveGame
