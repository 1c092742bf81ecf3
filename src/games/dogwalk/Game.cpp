#include "games/dogwalk/Game.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/InputWrapper.h"
#include "framework/helpers/UITouchControl.h"
#include "games/dogwalk/CharItem.h"
#include "games/dogwalk/DogItem.h"

namespace AwkwardGame {

namespace {

// The rotation turned `share` of the way from `from` to facing `direction` (flat, not zero).
glm::quat TurnToward(const glm::quat& from, glm::vec3 direction, float share) {
    direction.y = 0;
    if (glm::length(direction) < 1e-5f) return from;
    const glm::quat facing = glm::quatLookAt(-glm::normalize(direction), glm::vec3(0, 1, 0));
    return glm::slerp(from, facing, std::clamp(share, 0.0f, 1.0f));
}

}  // namespace

std::string Game::DataFault() const {
    if (!tfMoving) return "tfMoving is not set";
    if (!tfDirection) return "tfDirection is not set";
    if (!tfTarget) return "tfTarget is not set";
    if (!_droneItem) return "_droneItem is not set";
    if (CompleteScore < 1) return "CompleteScore must be at least 1";
    return {};
}

void Game::OnCreate() {
    GameBase::OnCreate();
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
    if (Helpers::UITouchControl* joystick = _uiTouch.Get()) joystick->OnSetMouseUp();
}

void Game::OnScore() {
    ++score;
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
        host->FillBar(static_cast<float>(score) / static_cast<float>(CompleteScore));
        host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    const Helpers::InputWrapper touches(*GetWorld());
    Helpers::UITouchControl* joystick = _uiTouch.Get();
    DogItem* dog = _droneItem.Get();
    const glm::vec3 at = touches.GetTouchPosition(0);
    if (touches.GetTouchDown(0)) {
        if (engine::Node* hint = objTutorial.Get()) hint->SetActive(false);
        isTouch = true;
        if (joystick) joystick->OnSetStartPos({at.x, at.y});
        startPos = {at.x, 0, at.y};
        if (!isStart) {
            isStart = true;
            if (dog) dog->OnStart();
        }
        if (dog) dog->OnMoving(true);
    }
    if (touches.GetTouchUp(0)) {
        isTouch = false;
        startPos = glm::vec3(0);
        if (joystick) joystick->OnSetMouseUp();
        if (dog) dog->OnMoving(false);
    }
    if (!isStart || !isTouch) return;
    if (joystick) joystick->OnUpdatePos({at.x, at.y});
    curPos = {at.x, 0, at.y};
    Steer(dt);
}

void Game::Steer(float dt) {
    engine::Node* direction = tfDirection.Get();
    engine::Node* mover = tfMoving.Get();
    const engine::Node* target = tfTarget.Get();
    if (!direction || !mover || !target) return;
    if (curPos != startPos) direction->SetRotation(TurnToward(direction->Rotation(), curPos - startPos, rotateSpeed * dt));
    const glm::vec3 from = mover->Position();
    glm::vec3 p = glm::mix(from, target->Position(), std::clamp(speed * dt, 0.0f, 1.0f));
    const float edge = MaxMove / 2 - 0.5f;
    p.x = std::clamp(p.x, -edge, edge);
    p.z = std::clamp(p.z, -edge, edge);
    p.y = from.y;
    moveDistance += glm::distance(from, p);
    mover->SetPosition(p);
    if (engine::Node* model = tfRotate.Get()) {
        const glm::vec3 toward = target->Position() - model->Position();
        if (glm::length(glm::vec2(toward.x, toward.z)) > 1e-4f)
            model->SetRotation(TurnToward(model->Rotation(), toward, rotateSpeed * dt));
    }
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
