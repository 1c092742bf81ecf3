#pragma once
// The rules of a pull-the-pin level: collects the level's pins and characters when it begins, counts
// the girls as targets and wins when they have all been reached, relays pin events to pins and
// characters, loses by a countdown once the pins are used up (autoCheckLose), keeps the pools of
// effects and transformed characters that items ask for, and runs the finger-swipe rope cutter.
//
// Items talk to it through their `game`; everything here ignores calls it cannot serve (no template,
// no pool instance, no cutter). Pools are made on first need, one instance each, under this node.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/pullpin/GameItem.h"

namespace engine {
class NodeTemplate;
class TrailRenderer;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace Helpers {
class HandTutorialPath;
class NodePool;
}  // namespace Helpers

namespace PullThePinGame {

class Character;
class Pin;
class RopeItem;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    Game();
    ~Game() override;

    // --- level data
    engine::Ref<engine::Node> charactersParent;
    engine::Ref<engine::Node> pinsParent;
    engine::Ref<engine::NodeTemplate> hitFXTemplate, smokeFXTemplate, explosionFXTemplate;  // ParticleSystemLifeCheck
    engine::Ref<engine::NodeTemplate> duckPref, fatGuyPref;  // a SubChar at the root
    bool autoCheckLose = true;
    engine::Ref<engine::NodeTemplate> cutterObj;  // carries a TrailRenderer
    engine::Ref<engine::NodeTemplate> poisonTemplate, sandwichTemplate, footballTemplate, boogerTemplate;
    engine::Ref<Helpers::HandTutorialPath> tutorial;  // optional
    float MaxTimeLose = 2;  // seconds of the lose countdown

    // --- pools, empty until made
    std::unique_ptr<Helpers::NodePool> duckPool, fatGuyPool, hitFXPool, poisonPool, sandwichPool, footballPool,
        boogerPool, explosionPool, smokeFXPool;

    // --- state; the counters only grow during a level
    std::vector<engine::Ref<Character>> characters;  // active under charactersParent at level start
    std::vector<engine::Ref<Pin>> pins;              // active under pinsParent at level start
    int target = 0;
    int maxTarget = 0;
    int characterLayer = -1;  // index of "Character"
    bool isWillLose = false;
    float currentCoutdown = 0;  // seconds
    int pulledNumber = 0;
    bool isTouchClicked = false;
    engine::Ref<engine::TrailRenderer> cutter;
    std::vector<engine::Ref<RopeItem>> ropesItem;
    bool shouldLose = false;

    void OnCreate() override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;

    // --- pin events
    void DismissTutorial();
    void TriggerPinRunning();
    // An elevator pin arrived or a falling character landed: locks are re-evaluated, characters look
    // around, and the pin actions count toward the lose countdown.
    void TriggerPinAction();
    void TriggerLockedPins();
    void TriggerUnlockedPins();

    // A target was reached; wins at maxTarget.
    void CheckTarget();
    // Starts the lose countdown (once, only with autoCheckLose).
    void OnWillLose();
    // Moves the node under charactersParent, keeping its world pose.
    void SetCharacterParent(engine::Node* node);

    void GenerateHitFXAt(glm::vec3 position);
    void GenerateSmokeFXAt(glm::vec3 position);
    void GenerateExplosionFXAt(glm::vec3 position);

    // Each makes its pool once; later calls do nothing.
    void InitializeDuckPool();
    void InitializeFatGuyPool();
    void InitializePoisonPool();
    void InitializeSandwichPool();
    void InitializeFootballPool();
    void InitializeBoogerPool();
    void InitializeExplosionPool();

    // A character turned into a duck or fat man at position, its display turned to rotation. Once any
    // spawn asked to lose, the end of every transformation loses the level.
    void SpawnDuckAt(glm::vec3 position, glm::quat rotation, bool lose);
    void SpawnFatGuyAt(glm::vec3 position, glm::quat rotation, bool lose);

    // A villain's throw: a projectile of the kind's pool placed at position and flying along direction
    // (times its speed), passing through the thrower, back in its pool once spent. Nothing without a
    // template or with one that carries no projectile.
    void ThrowFootball(glm::vec2 position, glm::vec3 direction, engine::Node* thrower);
    void ThrowBooger(glm::vec2 position, glm::vec3 direction, engine::Node* thrower);
    void ThrowPoison(glm::vec2 position, glm::vec3 direction, engine::Node* thrower);
    void ThrowSandwich(glm::vec2 position, glm::vec3 direction, engine::Node* thrower);

    // --- ropes and the cutter
    void AddRopeItem(RopeItem* item);
    // A rope that was cut or leaves the level; ropes destroyed outright are dropped at the next check.
    void RemoveRopeItem(RopeItem* item);
    // Every intact rope tests the finger's move from -> to.
    void CheckRopeItemCut(glm::vec3 from, glm::vec3 to);
    // The cutter's touch handlers (distinct from the framework's touch entry points); primary pointer only,
    // and only in levels with a rope.
    void OnCutterPointerDown(const engine::PointerEventData* data);
    void OnCutterDrag(const engine::PointerEventData* data);
    void OnCutterPointerUp(const engine::PointerEventData* data);

    static void Describe(engine::TypeBuilder& t);

private:
    using PoolSlot = std::unique_ptr<Helpers::NodePool> Game::*;
    void InitializePool(PoolSlot slot, const engine::Ref<engine::NodeTemplate>& source);
    void GenerateFXAt(PoolSlot slot, glm::vec3 position);
    void SpawnSubCharAt(PoolSlot slot, glm::vec3 position, glm::quat rotation, bool lose);
    void OnSubCharDisabled(PoolSlot slot, engine::Node* node);
    void Throw(PoolSlot slot, const engine::Ref<engine::NodeTemplate>& source, glm::vec2 position,
               glm::vec3 direction, engine::Node* thrower);
    void GenerateCutter();
    bool AcceptsCutterPointer(const engine::PointerEventData* data) const;
};

}  // namespace PullThePinGame
