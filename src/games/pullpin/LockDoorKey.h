#pragma once
// The key of a LockDoor: a loose body in the level (hanging from a rope, lying on a pin). The living
// hero touching it collects it and opens the door; water or lava reaching it first ruins it: it goes
// up in smoke and the level is lost. Either way it is held still from then on.
#include "engine/core/Object.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class Rigidbody2D;
class TypeBuilder;
struct Collision2D;
}  // namespace engine

namespace PullThePinGame {

class LockDoor;

class LockDoorKey : public GameItem {
public:
    // --- level data
    engine::Ref<LockDoor> _lockdoor;     // the door it opens
    engine::Ref<engine::Node> objSmoke;  // shown where the key was when water ruins it

    bool isCollect = false;
    engine::Ref<engine::Rigidbody2D> _rid2D;  // its body, found at level start
    int WaterLayer = -1;                      // index of "Water"

    void BeginGame() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static void Describe(engine::TypeBuilder& t);

private:
    // Collected: the body stops and leaves the simulation.
    void Collect();
};

}  // namespace PullThePinGame
