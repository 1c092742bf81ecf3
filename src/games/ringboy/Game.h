#pragma once
// The rules of a stealth rescue level, a top-down maze: the boy rides in on the entry elevator, is
// steered by dragging, takes the ring and leaves through the exit elevator, while guards patrol and
// chase what their wall-blocked view cones see.
//
// When created it builds the level's visibility map from the outlines (Path) on the direct children of
// obstacleRoot that are active at that moment; walls that later appear, vanish or move do not change
// what guards see. Touching a guard or a hazard (a collider tagged "Obstacle") or entering a "DeadZone"
// loses; the exit elevator closing behind the boy wins.
//
// The level's full-screen touch surface is wired to OnPointerDown, OnDrag and OnPointerUp: a drag builds
// up the boy's velocity (moveScale per ground unit the finger moves, at most his speed), a finger held
// still keeps it, lifting the finger stops him. Drag points are taken relative to the boy, whom the
// camera rig follows.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/ringboy/GameItem.h"

class UIView;

namespace engine {
class Animator;
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace RingBoyGame {

class Elevator;
class GameCamera;
class HUD;
class Player;
class VisibilityChecker;

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static constexpr const char* HUD_VIEW = "UI/HUD/RingBoy";

    // --- level data
    int width = 0;   // the visibility map covers x from 0 to width
    int height = 0;  // and z from 0 to height
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<engine::Node> obstacleRoot;  // parent of the nodes that carry obstacle outlines
    engine::Ref<Player> player;
    engine::Ref<Elevator> elevatorIn, elevatorOut;
    engine::Ref<engine::Animator> targetZoneAnimator;  // the end zone's marker; trigger "active"

    // --- state
    std::shared_ptr<VisibilityChecker> visibilityChecker;  // built when created; shared by every guard
    bool isDragging = false;
    glm::vec3 dragLastPos{0};  // the previous drag point, relative to the boy
    engine::Ref<HUD> hud;       // the level's HUD once shown
    int ghostLayer = -1, characterLayer = -1, enemyLayer = -1;  // "Ghost", "Character", "Enemy"
    int defaultLayer = 0;
    bool isFinished = false;        // the ring was taken
    bool isReachEndScreen = false;  // the win was signalled
    bool isDestroyed = false;
    bool hudUnwanted = false;  // the level ended for good: a HUD that arrives now goes at once

    int CharacterLayer() const { return characterLayer; }
    int EnemyLayer() const { return enemyLayer; }
    int DefaultLayer() const { return defaultLayer; }
    int GhostLayer() const { return ghostLayer; }

    const std::shared_ptr<VisibilityChecker>& GetVisibilityChecker() const { return visibilityChecker; }
    // The floor point (y = 0) under a screen point, through the game camera; the origin without one.
    glm::vec3 GetGroundPosition(glm::vec2 screenPos) const;
    // The same relative to the boy.
    glm::vec3 GetGroundOffsetPosition(glm::vec2 screenPos) const;
    // The ring was taken: the end zone opens, the HUD's ring lights up. Once per level.
    void TriggerFinish();
    void ToggleInternalHUD(bool isVisible) override;

    // --- the touch surface's events: the first finger or a mouse button, in every run state
    void OnPointerDown(const engine::PointerEventData* event);
    void OnDrag(const engine::PointerEventData* event);
    void OnPointerUp(const engine::PointerEventData* event);

    // --- entry points for a level's animation events
    void Out();             // the exit elevator takes the boy
    void End();             // wins, unless the win was signalled already
    void OnTransitionIn();  // wins, unless the game is being destroyed

    void OnCreate() override;
    void OnDestroy() override;
    void BeginGame(bool isRefresh) override;
    void EndGame(bool isRefresh) override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool AcceptsPointer(const engine::PointerEventData* event) const;
    void OnHUDLoaded(UIView* view);
    void BuildVisibilityMap();
};

}  // namespace RingBoyGame
