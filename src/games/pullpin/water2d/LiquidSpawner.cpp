/*
 * Pours drops over many frames from a coroutine and keeps count of their losses. OnStart launches
 * SpawnDrops, which starts the loop sound and then builds, places and registers one drop a frame
 * until spawnedCount reaches DropCount. Each drop carries a callback into OnItemDeadCount, where
 * the last loss stops the sound and may lose the level. isLoopPlaying pairs a started sound with a
 * single stop, whether the last loss or OnDestroy comes first.
 */
#include "games/pullpin/water2d/LiquidSpawner.h"

#include <cmath>

#include "audio/SoundSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/NodeTemplate.h"
#include "games/pullpin/Game.h"

namespace PullThePinGame::Water2D {

void LiquidSpawner::OnStart() {
    GameItem::OnStart();
    StartTask(SpawnDrops());
}

void LiquidSpawner::OnDestroy() {
    StopSingleSFX();
    GameItem::OnDestroy();
}

// Waits frame by frame until game is set, because every drop has to be handed to it through
// AddObject.
engine::Task LiquidSpawner::SpawnDrops() {
    while (!game) co_await engine::NextFrame();
    if (!dropTemplate) {
        engine::LogError("LiquidSpawner \"" + GetNode()->Name() + "\": no dropTemplate; it pours nothing");
        co_return;
    }
    PlaySingleSFX();
    // Drops may outlive their spawner. Their callback holds this handle rather than a plain
    // pointer, so it does nothing once the spawner is gone.
    const engine::Ref<LiquidSpawner> self(this);
    while (spawnedCount < DropCount) {
        // Fetched again on each pass, since the game may have gone during the wait for the next
        // frame.
        Game* g = game.Get();
        if (!g) co_return;
        std::string error;
        engine::Node* node = engine::Instantiate(*GetWorld(), *dropTemplate, GetNode(), &error);
        DropItem* drop = node ? node->GetComponent<DropItem>() : nullptr;
        if (!drop) {
            engine::LogError("LiquidSpawner \"" + GetNode()->Name() + "\": dropTemplate \"" + dropTemplate->Path() +
                             "\" " + (node ? "has no DropItem at its root" : "cannot be built: " + error) +
                             "; it pours nothing more");
            // A node without a DropItem could never report its loss, so it is not left in the
            // level.
            if (node) engine::Destroy(node);
            co_return;
        }
        // The offset is added to the position the template gives the drop. The index is read
        // before the increment, so the first drop uses 0.
        node->SetLocalPosition(node->LocalPosition() + glm::vec3(SpawnOffset(spawnedCount), 0, 0));
        ++spawnedCount;
        // The callback and the flag are set before AddObject, so the game receives a drop that is
        // already able to report its loss.
        drop->itemDeadEvent = [self] {
            if (LiquidSpawner* spawner = self.Get()) spawner->OnItemDeadCount();
        };
        drop->isCheckWaterOut = isCheckWaterOut;
        g->AddObject(drop);
        if (auto* body = node->GetComponent<engine::Rigidbody2D>()) body->AddForce(Direction);
        co_await engine::NextFrame();
    }
}

float LiquidSpawner::SpawnOffset(int i) const {
    // The golden-ratio sequence: each drop lands in the widest gap left by the ones before.
    constexpr double GOLDEN = 0.6180339887498949;
    // Keeps the fractional part, 0 up to but not including 1, and centres it. For spawnWidth 2,
    // drops 0 to 3 land at about -1, 0.24, -0.53 and 0.71. A width of 0 puts every drop at the
    // centre.
    const double unit = i * GOLDEN - std::floor(i * GOLDEN);
    return static_cast<float>((unit - 0.5) * spawnWidth);
}

void LiquidSpawner::OnItemDeadCount() {
    // Compares with the planned DropCount, not spawnedCount, so losing all the drops poured so far
    // does not end a pour still under way. With DropCount 50 the 49th loss returns here and the
    // 50th goes on.
    if (++itemDeadCount != DropCount) return;
    if (dropType == DROP_TYPE::PAPER) SetLose();
    StopSingleSFX();
}

void LiquidSpawner::PlaySingleSFX() {
    SoundSystem* sounds = SoundSystem::Instance();
    if (isLoopPlaying || !sounds) return;
    switch (dropType) {
        case DROP_TYPE::WATER: sounds->PlaySingleWaterSFX(); break;
        case DROP_TYPE::LAVA: sounds->PlaySingleLavaSFX(); break;
        case DROP_TYPE::GAS: sounds->PlaySingleGasAmb(); break;
        // Returns before isLoopPlaying is set: paper has no loop, so StopSingleSFX has nothing to
        // stop.
        case DROP_TYPE::PAPER: return;
    }
    isLoopPlaying = true;
}

void LiquidSpawner::StopSingleSFX() {
    if (!isLoopPlaying) return;
    isLoopPlaying = false;
    SoundSystem* sounds = SoundSystem::Instance();
    if (!sounds) return;
    switch (dropType) {
        case DROP_TYPE::WATER: sounds->ForceStopWaterSFX(); break;
        case DROP_TYPE::LAVA: sounds->ForceStopLavaSFX(); break;
        // The gas loop is shared and counted: a second stop would end another spawner's gas.
        case DROP_TYPE::GAS: sounds->StopSingleGas(); break;
        case DROP_TYPE::PAPER: break;
    }
}

void LiquidSpawner::Describe(engine::TypeBuilder& t) {
    GameItem::Describe(t);
    t.Field<&LiquidSpawner::dropTemplate>("dropTemplate")
        .Field<&LiquidSpawner::DropCount>("DropCount")
        .Field<&LiquidSpawner::Direction>("Direction")
        .Field<&LiquidSpawner::isCheckWaterOut>("isCheckWaterOut")
        .Field<&LiquidSpawner::dropType>("dropType")
        .Field<&LiquidSpawner::spawnWidth>("spawnWidth");
}

}  // namespace PullThePinGame::Water2D

ENGINE_REGISTER_COMPONENT(PullThePinGame::Water2D::LiquidSpawner, "PullThePinGame.Water2D.LiquidSpawner")
