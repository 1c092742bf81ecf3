#pragma once
// Pours a pull-the-pin liquid (or a heap of paper rolls) into the level: once the level has begun it
// makes DropCount drops from dropTemplate, one a frame, at its own place (spread along its x axis over
// spawnWidth), each pushed by Direction for one physics step. It counts the drops that are lost (burned or spilled): when all are gone its loop
// sound stops, and a heap of paper rolls all lost loses the level. The loop sound of its kind plays
// from the first drop until every drop is lost or the spawner goes.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "games/pullpin/GameItem.h"
#include "games/pullpin/water2d/DropItem.h"

namespace engine {
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace PullThePinGame::Water2D {

class LiquidSpawner : public GameItem {
public:
    // --- level data
    engine::Ref<engine::NodeTemplate> dropTemplate;  // a DropItem and its Rigidbody2D at the root
    int DropCount = 50;
    glm::vec2 Direction{0};       // force (N) on each new drop during its first physics step
    bool isCheckWaterOut = true;  // passed to every drop
    DROP_TYPE dropType = DROP_TYPE::WATER;  // chooses the loop sound and whether losing every drop loses
    // World units. Drops poured at one point stack into a column that never falls over; across a
    // width they land in a fixed, evenly spread order (the same on every run).
    float spawnWidth = 0;

    // --- state
    int itemDeadCount = 0;  // drops lost so far
    int spawnedCount = 0;   // drops made so far

    void OnStart() override;
    void OnDestroy() override;

    engine::Task SpawnDrops();
    // One drop was lost.
    void OnItemDeadCount();
    // The loop sound of dropType; each spawner starts it at most once and stops only what it started.
    void PlaySingleSFX();
    void StopSingleSFX();

    // Where along the spawner's x axis drop i appears, in -spawnWidth/2 .. spawnWidth/2.
    float SpawnOffset(int i) const;

    static void Describe(engine::TypeBuilder& t);

private:
    bool isLoopPlaying = false;
};

}  // namespace PullThePinGame::Water2D
