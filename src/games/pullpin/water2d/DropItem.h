#pragma once
// One drop of a pull-the-pin liquid (water, lava, poison gas) or one toilet-paper roll: a small
// physics body that a LiquidSpawner pours into the level. Drops of two different kinds that meet burn
// each other away (water and lava put each other out; either destroys a paper roll), a drop that
// reaches a dead zone is lost, and every drop that goes away tells its spawner once (itemDeadEvent).
// A water drop that spills into a dead zone starts the level's lose countdown (isCheckWaterOut).
//
// Templates put water and lava drops on the layer "Water", gas on "Gas" and paper rolls on
// "EndPoint", where the hero treats a roll as a goal to pick up. Characters react to the drops they
// touch themselves (lava and gas kill).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "games/pullpin/GameItem.h"

namespace engine {
class Collider2D;
class TypeBuilder;
struct Collision2D;
}  // namespace engine

namespace PullThePinGame::Water2D {

enum class DROP_TYPE { WATER = 0, LAVA = 1, PAPER = 2, GAS = 3 };
const std::vector<std::pair<std::string, int>>& EnumNames(DROP_TYPE);

class DropItem : public GameItem {
public:
    // --- template data
    DROP_TYPE dropType = DROP_TYPE::WATER;
    // Level data of a drop placed in the level; a spawner's drops take the spawner's.
    bool isCheckWaterOut = true;

    // --- state
    int paperLayer = -1, waterLayer = -1, deadZoneLayer = -1;  // "EndPoint", "Water", "DeadZone"
    bool isBurned = false;
    // Counts this drop as lost at its spawner; set by the spawner, may be empty.
    std::function<void()> itemDeadEvent;

    void OnCreate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Once: smoke, a light haptic pulse, and the drop leaves the level as lost.
    void SelfBurned();
    // Gone from the level: burned, spilled into a dead zone or collected by the game.
    bool IsLost() const { return isBurned || IsDeleted(); }

    static void Describe(engine::TypeBuilder& t);

private:
    // Leaves the game (collected on its next tick) and tells the spawner.
    void Lose();
};

}  // namespace PullThePinGame::Water2D
