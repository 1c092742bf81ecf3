/*
 * Turns joystick touches into the flyer's movement and bursts, and scores into progress towards
 * the win. UpdateGame reads the touch each tick, passes presses and releases on to the DroneItem,
 * and steers while the finger is down. The touch state (isTouch, startPos, curPos) lives in the
 * game between ticks. OnScore works apart from that loop: it counts up to CompleteScore and
 * reports to the host.
 */
#include "games/birdpoop/Game.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/JoystickSteering.h"
#include "framework/helpers/UITouchControl.h"
#include "games/birdpoop/DroneItem.h"

namespace BirdPoopGame {

std::string Game::DataFault() const {
    if (!tfMoving) return "tfMoving is not set";
    if (!tfDirection) return "tfDirection is not set";
    if (!tfTarget) return "tfTarget is not set";
    if (!_droneItem) return "_droneItem is not set";
    return {};
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->GetNode()->SetActive(true);
}

void Game::EndGame(bool isRefresh) {
    GameBase::EndGame(isRefresh);
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->GetNode()->SetActive(false);
}

void Game::OnPauseGame(bool isPause) {
    GameBase::OnPauseGame(isPause);
    // Lifts the finger on pausing and on resuming alike, whatever isPause says.
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->OnSetMouseUp();
}

engine::Node* Game::GetRunawayTransform(const engine::Node& node) const {
    // One exit is enough to run to (the nearest of none is nothing).
    engine::Node* best = nullptr;
    float bestDistance = 0;
    for (const engine::Ref<engine::Node>& ref : ranwaysPosition) {
        engine::Node* exit = ref.Get();
        if (!exit) continue;
        const float d = glm::distance(exit->Position(), node.Position());
        // The first exit that exists is taken whatever its distance, so the 0 that bestDistance
        // starts from is never compared.
        if (!best || d < bestDistance) {
            best = exit;
            bestDistance = d;
        }
    }
    return best;
}

void Game::OnScore() {
    ++score;
    if (score >= CompleteScore) {
        SetWin();
        if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->SetShowJoyStick(false);
        // Holds the count at its goal: with CompleteScore 5, a sixth score is set back to 5 and
        // the bar gets 5/5, not 6/5.
        score = CompleteScore;
    }
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_COLLECT_ITEM_1, ExSoundIDs::SFX_COLLECT_ITEM_4);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
    if (::BaseGame::GameHost* host = GetGameView()) {
        // Both sides are cast because integer division would leave the bar at 0 until the last
        // score; 2 of 5 gives 0.4.
        host->FillBar(static_cast<float>(score) / static_cast<float>(CompleteScore));
        host->OnUpdateNumber(score, CompleteScore);
        host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    DroneItem* flyer = _droneItem.Get();
    const Helpers::JoystickTouch touch =
        Helpers::ReadJoystickTouch(*GetWorld(), _uiTouch.Get(), objTutorial.Get(), isTouch, startPos, curPos);
    if (touch.pressed) {
        isStart = true;
        if (flyer) flyer->OnMoving(true);
    }
    if (touch.released && flyer) flyer->OnMoving(false);
    // Nothing steers before the first press or while no finger is down.
    if (!isStart || !isTouch) return;
    const Helpers::JoystickRig rig{tfDirection.Get(), tfMoving.Get(), tfRotate.Get(), tfTarget.Get()};
    // The bounds keep half a unit inside the area: with MaxX and MaxZ at 15, x runs from -7 to 7
    // and z from 0.5 to 14.5.
    Helpers::SteerWithJoystick(rig, curPos - startPos, speed * dt, rotateSpeed * dt, {0.5f - MaxX / 2, 0.5f},
                               {MaxX / 2 - 0.5f, MaxZ - 0.5f});
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::objTutorial>("objTutorial")
        .Field<&Game::tfDirection>("tfDirection")
        .Field<&Game::tfMoving>("tfMoving")
        .Field<&Game::tfRotate>("tfRotate")
        .Field<&Game::tfTarget>("tfTarget")
        .Field<&Game::tfCharacters>("tfCharacters")
        .Field<&Game::_droneItem>("_droneItem")
        .Field<&Game::_uiTouch>("_uiTouch")
        .Field<&Game::ranwaysPosition>("ranwaysPosition")
        .Field<&Game::MaxX>("MaxX")
        .Field<&Game::MaxZ>("MaxZ")
        .Field<&Game::CompleteScore>("CompleteScore");
}

}  // namespace BirdPoopGame

ENGINE_REGISTER_COMPONENT(BirdPoopGame::Game, "BirdPoopGame.Game")
