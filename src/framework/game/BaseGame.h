#pragma once
// The rules component of one level: the run-state machine, the routing of frame ticks and touches
// into hooks a mini-game overrides, and the win/lose signal the level host polls.
//
// Each level scene holds exactly one. Mini-games derive from Game<P, C> (Game.h), not from this class.
// Frames reach UpdateGame/FixedUpdateGame/LateUpdateGame only while RUNNING; touches reach the
// UpdateTouch* hooks in every state but PAUSE, so a mini-game checks its own state before acting.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
struct PointerEventData;
}  // namespace engine

namespace BaseGame {

class GameHost;

class BaseGame : public engine::Component {
public:
    enum class RunState : int32_t {
        IDLE = -2,    // loaded, not begun
        RUNNING = -1,  // begun; frame ticks reach the game
        WIN = 0,
        LOSE = 1,
        PAUSE = 2,    // the state before the pause waits in lastState
    };

    // Seconds of the latest engine frame (scaled); written every frame whatever the state.
    float deltaTime = 0;
    // The level host's component (one that implements GameHost), set by it before it begins the game:
    // a weak handle, null until then and once the host is gone. Reach it through GetGameView().
    engine::Ref<engine::Component> gameView;
    RunState lastState = RunState::IDLE;
    // IDLE from construction too, so a game read before its first frame never looks ended.
    RunState runState = RunState::IDLE;
    // The host's dialog bubble, set when the level begins; may be empty (then nothing is shown).
    std::function<void(const std::string&)> dialogTriggerAction;
    // The primary pointer is down on the level's touch surface.
    bool isTouchDown = false;
    // World position of the latest press or pointer entry. Mini-games may overwrite it with their own
    // previous touch position.
    glm::vec3 lastPosition{0};

    float GetDeltaTime() const { return deltaTime; }
    void SetGameView(engine::Component* host) { gameView = host; }
    // The host to ask for the progress bar, counter and money effect; null without one.
    GameHost* GetGameView() const;
    void SetDialogAction(std::function<void(const std::string&)> action) { dialogTriggerAction = std::move(action); }

    bool IsPause() const { return runState == RunState::PAUSE; }
    // WIN and LOSE are the only states below 2 when read unsigned (IDLE and RUNNING wrap to huge).
    bool HasEnd() const { return static_cast<uint32_t>(runState) < 2u; }
    bool HasWon() const { return runState == RunState::WIN; }
    bool HasLost() const { return runState == RunState::LOSE; }
    // Only from RUNNING (the first end wins; idle, paused and ended games ignore it), then Cleanup().
    void SetWin();
    void SetLose();

    // Touch entry points, bound by level data to the full-screen touch surface. Only the primary
    // pointer (id 0 or a mouse button) counts; a null event or a paused game ignores the call.
    // Non-virtual on purpose: mini-games react through the UpdateTouch* hooks.
    void OnPointerDown(const engine::PointerEventData* event);
    void OnPointerEnter(const engine::PointerEventData* event);
    void OnPointerUpOrExit(const engine::PointerEventData* event);
    void OnPointerDrag(const engine::PointerEventData* event);

    // --- hooks for mini-games (an override calls the base version when the base does work)
    virtual void ToggleInternalHUD(bool isVisible) {}
    // true: remember the state and pause; false: back to the remembered state. A second pause while
    // paused remembers PAUSE itself; the host never does that.
    virtual void OnPauseGame(bool isPause);
    // isRefresh: the same level is being played again. The base only takes the frame time.
    virtual void BeginGame(bool isRefresh);
    virtual void EndGame(bool isRefresh) {}
    virtual void UpdateGame(float dt) {}
    virtual void FixedUpdateGame(float dt) {}
    virtual void LateUpdateGame(float dt) {}
    virtual void UpdateTouchDown() {}
    virtual void UpdateTouchUp() {}
    virtual void UpdateTouchDrag(glm::vec3 worldPosition) {}
    // Runs once when the game is won or lost.
    virtual void Cleanup() {}

    // --- engine hooks
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    // The touch entry points as operations; no data fields.
    static void Describe(engine::TypeBuilder& t);

private:
    bool AcceptsPointer(const engine::PointerEventData* event) const;
    void End(RunState result);
};

}  // namespace BaseGame
