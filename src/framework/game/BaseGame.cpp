/*
 * Gates engine ticks and pointer events by runState before passing them to the virtual hooks of a
 * mini-game. OnStart leaves the game IDLE, and nothing here sets RUNNING, so a derived game or its
 * host has to do that before updates flow. An end or a pause then stops the update hooks, since
 * each one tests for RUNNING.
 */
#include "framework/game/BaseGame.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "framework/game/GameHost.h"

namespace BaseGame {

// The cast gives null both for an empty handle and for a component that does not implement
// GameHost, so callers must test the result.
GameHost* BaseGame::GetGameView() const { return dynamic_cast<GameHost*>(gameView.Get()); }

void BaseGame::SetWin() { End(RunState::WIN); }

void BaseGame::SetLose() { End(RunState::LOSE); }

void BaseGame::End(RunState result) {
    if (runState != RunState::RUNNING) return;
    // Set before Cleanup, so a SetWin or SetLose called from inside it is ignored.
    runState = result;
    Cleanup();
}

void BaseGame::OnPauseGame(bool isPause) {
    if (isPause) {
        lastState = runState;
        runState = RunState::PAUSE;
    } else {
        runState = lastState;
    }
}

void BaseGame::BeginGame(bool isRefresh) { deltaTime = Time().deltaTime; }

void BaseGame::OnStart() { runState = RunState::IDLE; }

void BaseGame::OnUpdate() {
    deltaTime = Time().deltaTime;
    if (runState == RunState::RUNNING) UpdateGame(deltaTime);
}

void BaseGame::OnFixedUpdate() {
    if (runState == RunState::RUNNING) FixedUpdateGame(Time().fixedDeltaTime);
}

void BaseGame::OnLateUpdate() {
    if (runState == RunState::RUNNING) LateUpdateGame(Time().deltaTime);
}

bool BaseGame::AcceptsPointer(const engine::PointerEventData* event) const {
    return runState != RunState::PAUSE && event && event->IsPrimary();
}

void BaseGame::OnPointerDown(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event)) return;
    isTouchDown = true;
    lastPosition = event->pressWorldPosition;
    UpdateTouchDown();
}

void BaseGame::OnPointerEnter(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event)) return;
    // A pointer that slides in counts as down, so its drags are passed on, but UpdateTouchDown is
    // not called.
    isTouchDown = true;
    lastPosition = event->worldPosition;
}

void BaseGame::OnPointerUpOrExit(const engine::PointerEventData* event) {
    // When a release is followed by an exit, the first clears isTouchDown and the second stops
    // here, so UpdateTouchUp runs once.
    if (!AcceptsPointer(event) || !isTouchDown) return;
    isTouchDown = false;
    UpdateTouchUp();
}

void BaseGame::OnPointerDrag(const engine::PointerEventData* event) {
    if (!AcceptsPointer(event) || !isTouchDown) return;
    UpdateTouchDrag(event->worldPosition);
}

void BaseGame::Describe(engine::TypeBuilder& t) {
    t.Operation<&BaseGame::OnPointerDown>("OnPointerDown")
        .Operation<&BaseGame::OnPointerEnter>("OnPointerEnter")
        .Operation<&BaseGame::OnPointerUpOrExit>("OnPointerUpOrExit")
        .Operation<&BaseGame::OnPointerDrag>("OnPointerDrag");
}

}  // namespace BaseGame
