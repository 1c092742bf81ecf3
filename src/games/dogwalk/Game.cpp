/*
 * Runs a dog walk level from touch to win. UpdateGame reads the finger into isTouch, startPos and
 * curPos, tells the dog when to walk or stand, and steers it while the finger is down. Steering
 * adds up moveDistance, which CanPoop compares with DISTANCEPOOP. Scores come in through OnScore,
 * which ends the level with a win at CompleteScore and hides the joystick; BeginGame shows it
 * again.
 */
#include "games/dogwalk/Game.h"

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/JoystickSteering.h"
#include "framework/helpers/UITouchControl.h"
#include "games/dogwalk/CharItem.h"
#include "games/dogwalk/DogItem.h"

namespace AwkwardGame {

// Returns the first problem found, or an empty text when there is none. Level data not checked
// here may be missing.
std::string Game::DataFault() const {
    if (!tfMoving) return "tfMoving is not set";
    if (!tfDirection) return "tfDirection is not set";
    if (!tfTarget) return "tfTarget is not set";
    if (!_droneItem) return "_droneItem is not set";
    // OnScore compares after counting up, so with 0 the first score would already be past the goal
    // and the level could not be won.
    if (CompleteScore < 1) return "CompleteScore must be at least 1";
    return {};
}

void Game::OnCreate() {
    GameBase::OnCreate();
    // Steer takes its bounds from the same MaxMove, so the floor and the walking area change
    // together.
    if (engine::Node* park = tfMoveable.Get()) park->SetLocalScale({MaxMove, 0.001f, MaxMove});
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->GetNode()->SetActive(true);
}

void Game::EndGame(bool isRefresh) {
    GameBase::EndGame(isRefresh);
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) {
        joystick->SetShowJoyStick(false);
        joystick->GetNode()->SetActive(false);
    }
}

void Game::OnPauseGame(bool isPause) {
    GameBase::OnPauseGame(isPause);
    // Runs on pausing and on resuming alike, so a drag does not carry on across either.
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->OnSetMouseUp();
}

void Game::OnScore() {
    ++score;
    // Equality makes the win happen once: with CompleteScore 3 the third score wins, and a fourth
    // only gives the feedback below.
    if (score == CompleteScore) {
        SetWin();
        if (DogItem* dog = _droneItem.Get()) dog->OnWin();
        if (CharItem* owner = _charItem.Get()) owner->OnWin();
        if (Helpers::UITouchControl* joystick = _uiTouch.Get()) {
            joystick->SetShowJoyStick(false);
            joystick->GetNode()->SetActive(false);
        }
    }
    if (SoundSystem* sounds = SoundSystem::Instance())
        sounds->PlayRandomSFX(ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_1, ExSoundIDs::SFX_POOP_HITPEOPLE_MISS_TOILET_3);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactMedium);
    if (::BaseGame::GameHost* host = GetGameView()) {
        // Without the casts the integer division would give 0 until the last score; 1 of 3 fills
        // the bar to about 0.33.
        host->FillBar(static_cast<float>(score) / static_cast<float>(CompleteScore));
        host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    DogItem* dog = _droneItem.Get();
    const Helpers::JoystickTouch touch =
        Helpers::ReadJoystickTouch(*GetWorld(), _uiTouch.Get(), objTutorial.Get(), isTouch, startPos, curPos);
    if (touch.pressed) {
        // Only the first press gets here, and the dog hears of it before it is told to walk.
        if (!isStart) {
            isStart = true;
            if (dog) dog->OnFirstPress();
        }
        if (dog) dog->OnMoving(true);
    }
    if (touch.released && dog) dog->OnMoving(false);
    if (!isStart || !isTouch) return;
    Steer(dt);
}

void Game::Steer(float dt) {
    // Keeps the dog half a unit inside the park's sides: a MaxMove of 10 gives bounds of -4.5 to
    // 4.5 in both directions.
    const float edge = MaxMove / 2 - 0.5f;
    const Helpers::JoystickRig rig{tfDirection.Get(), tfMoving.Get(), tfRotate.Get(), tfTarget.Get()};
    // Only the drag since the press counts, not where on the screen it began. The sum grows over
    // several walks until OnResetDistance clears it.
    moveDistance += Helpers::SteerWithJoystick(rig, curPos - startPos, speed * dt, rotateSpeed * dt, {-edge, -edge},
                                               {edge, edge});
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::objTutorial>("objTutorial")
        .Field<&Game::tfDirection>("tfDirection")
        .Field<&Game::tfMoving>("tfMoving")
        .Field<&Game::tfRotate>("tfRotate")
        .Field<&Game::tfTarget>("tfTarget")
        .Field<&Game::_droneItem>("_droneItem")
        .Field<&Game::_charItem>("_charItem")
        .Field<&Game::tfMoveable>("tfMoveable")
        .Field<&Game::_uiTouch>("_uiTouch")
        .Field<&Game::CompleteScore>("CompleteScore")
        .Field<&Game::MaxMove>("MaxMove")
        .Field<&Game::speed>("speed")
        .Field<&Game::rotateSpeed>("rotateSpeed")
        .Field<&Game::objTutPoop>("objTutPoop")
        .Field<&Game::DISTANCEPOOP>("DISTANCEPOOP");
}

}  // namespace AwkwardGame

ENGINE_REGISTER_COMPONENT(AwkwardGame::Game, "AwkwardGame.Game")
