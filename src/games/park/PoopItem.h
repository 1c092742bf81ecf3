#pragma once
// The poop of the park game. It carries the game's steering value: sliding, its tfMovingX part is
// shifted sideways by as much (maxMove at full steer), and a full steer either way lifts it back into
// the air; flying, the shift eases back to the middle. Entering a trigger whose node's name holds
// "landed" puts it down on the road.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "games/park/GameItem.h"

namespace engine {
class Collider3D;
class TypeBuilder;
}  // namespace engine

namespace ParkGame {

class PoopItem : public GameItem {
public:
    static constexpr float EASE_RATE = 5;  // share of the way to the shift per second

    // --- level data
    engine::Ref<engine::Node> tfMovingX;
    float maxMove = 1.5f;

    // --- state
    glm::vec3 currentPos{0};  // the shift target
    float dtalTime = 0;       // the steering value last passed in

    // Takes the game's steering value, -1..1; a full steer while sliding lifts the poop.
    void UpdateCensor(float value);

    std::string DataFault() const override;
    void UpdateGame(float dt) override;
    void OnTriggerEnter3D(engine::Collider3D& other) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace ParkGame
