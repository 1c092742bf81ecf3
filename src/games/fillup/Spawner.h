#pragma once
// The dispenser over the belt: swings to and fro while a box is being filled and, asked while its
// burst cooldown has run out, drops one foam piece from each nozzle along its swinger's down axis.
#include <vector>

#include "engine/core/Object.h"
#include "games/fillup/GameItem.h"

namespace engine {
class TypeBuilder;
}

namespace FillUpGame {

class Spawner : public GameItem {
public:
    static constexpr float SPAWN_TIMER = 0.15f;  // seconds between bursts
    static constexpr float SPAWN_FORCE = 1;      // newtons along the drop direction, for one step

    // --- level data
    engine::Ref<engine::Node> Swinger;            // turned about its local x axis; its down is the drop direction
    std::vector<engine::Ref<engine::Node>> points;  // the nozzles
    float angles = 15;      // swing amplitude, degrees either side
    float swingSpeed = 5;   // swing phase per second (a swing from one side to the other is 2)
    bool isSwinging = false;

    // --- state
    float ticker = 1;       // swing phase: 0 and 2 are the two sides, 1 the middle
    float spawnTicker = 0;  // seconds left before the next burst may drop

    // One piece from each nozzle, in order, while the cooldown allows; then the cooldown starts.
    void SpawnFoam();
    void ActiveSwing() { isSwinging = true; }
    void StopSwing() { isSwinging = false; }

    void BeginGame() override;
    void UpdateGame(float dt) override;

    static void Describe(engine::TypeBuilder& t);
};

}  // namespace FillUpGame
