#pragma once
// The flyer: drops poop in bursts of MAXDROP, one every TIMEDELAYDROP seconds. A burst starts as soon
// as the game runs and again at every press, and runs to its end whether the finger stays down or
// not; then the flyer idles. Flying into a bystander knocks it over, which scores.
#include <string>

#include "engine/core/Object.h"
#include "games/birdpoop/GameItem.h"

namespace engine {
class Animator;
class NodeTemplate;
class TypeBuilder;
struct Collision3D;
}  // namespace engine

namespace BirdPoopGame {

class DroneItem : public GameItem {
public:
    static constexpr int MAXDROP = 4;
    static constexpr float TIMEDELAYDROP = 0.5f;
    static constexpr float detalPos = 0.1f;  // scatter of a poop in x and z
    static constexpr float FALL_DELAY = 0.5f;

    // --- level data
    engine::Ref<engine::Animator> DroneAnim;  // may be absent: "start", "idle"
    engine::Ref<engine::NodeTemplate> dropTemplate;
    engine::Ref<engine::Node> tfDropPosition;

    // --- state
    int currentDrop = 0;
    float currentTime = 0;
    bool isIdle = false;

    // Every press (true) and release (false): a press opens a new burst.
    void OnMoving(bool isMoving);
    void OnIdle();

    void UpdateGame(float dt) override;
    void OnCollisionEnter3D(const engine::Collision3D& collision) override;
    std::string DataFault() const override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnDropPoop();
};

}  // namespace BirdPoopGame
