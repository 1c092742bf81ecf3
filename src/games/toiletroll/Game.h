#pragma once
// The rules of a toilet-roll run: the roll rolls by itself along a chain of roads (Bezier paths) and is
// steered across them by a finger held and slid sideways; the offset from the press point keeps
// drifting it that way. At the end of a road it jumps to the start of the next; past the end of the
// last road the run is won, at once or after the roll flies off (isJumpEnd). Touching an obstacle
// loses half a second later.
//
// A character waits at the end of the last road and cheers when the run is over (its face happy, its
// animation's "win"); a level may leave it out.
//
// The run starts on the first release of a touch on the level's touch surface (wired to the base
// game's OnPointerDown and OnPointerUpOrExit). The finger is followed through the input system's
// primary pointer; a press that lands on a screen control does not steer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "framework/game/Game.h"
#include "games/toiletroll/GameItem.h"

namespace engine {
class BezierPath;
class Task;
class TypeBuilder;
}  // namespace engine

namespace Characters {
class CharacterLook;
}

namespace engine {
class Animator;
}

namespace Helpers {
class CameraFlower;
class CameraShake;
}  // namespace Helpers

namespace RollGame {

class ToiletPaper;

enum class GameState : int32_t { IDLE = 0, MOVING = 1, JUMP = 2 };
const std::vector<std::pair<std::string, int>>& EnumNames(GameState);

class Game : public BaseGame::Game<Game, GameItem> {
public:
    static constexpr float JUMP_TIME = 1;       // seconds of the leap from a road to the next
    static constexpr float JUMP_SETTLE = 1.1f;  // seconds from its start until the roll rolls again
    static constexpr float END_DELAY = 0.5f;    // seconds from a loss, or from the flight off, to the end

    // --- level data
    engine::Ref<ToiletPaper> toiletPaper;
    engine::Ref<Helpers::CameraShake> _cameShake;  // shaken when the roll lands from a ramp
    std::vector<engine::Ref<engine::BezierPath>> roadPath;  // the roads, in order
    engine::Ref<engine::Node> tfItem;           // takes the road's rotation at the roll
    engine::Ref<Characters::CharacterLook> _char;  // the character waiting at the end; may be absent
    engine::Ref<engine::Animator> _charAnim;       // its animation (trigger "win"); may be absent
    engine::Ref<engine::Node> objTutorial;      // the tutorial hand; may be absent
    engine::Ref<Helpers::CameraFlower> cameraFlower;  // may be absent
    float movingSpeed = 8;  // along the road, units a second
    bool isJumpEnd = false; // the run ends with the roll flying off

    // --- state
    float distance = 0;  // all roads' lengths, summed when the game begins
    int currentRoad = 0;
    GameState state = GameState::IDLE;
    bool willLose = false;  // the run is over, lost or won
    bool isHold = false;    // the finger is down
    glm::vec3 lastPos{0};   // screen position of the latest press
    float currentPathDis = 0;
    float currentDis = 0;
    bool isStartMove = false;  // pressed at least once; cleared at the end
    float detalX = 0;          // the finger's offset from its press, pixels
    float fingerX = 0;         // the finger's screen x this frame

    void SetState(GameState value);
    // An obstacle was touched: lost half a second later. Once; nothing after the run is over.
    void OnWillLose();
    // The roll landed from a ramp's jump.
    void OnShake();
    // The run distance at which road `index` starts.
    float RoadStart(int index) const;

    std::string DataFault() const override;
    void BeginGame(bool isRefresh) override;
    void UpdateGame(float dt) override;
    void UpdateTouchUp() override;
    void Cleanup() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void FollowFinger();
    void EndRun();
    engine::Task JumpToNextRoad();
    engine::Task FlyOff();
    engine::Task LoseLater();
};

}  // namespace RollGame
