/*
 * Turns presses and lifts into the dog's walking and peeing. UpdateGame reads the touches and
 * calls SetMove, which switches the animator, stream and sound together and starts the current
 * spot's filling. Spots report back through OnItem, OnExitItem and OnComplete; _currentPeeItem is
 * what links a press to a spot, and it is null between spots.
 */
#include "games/pee/Game.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "framework/characters/Emoji.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/InputWrapper.h"
#include "games/pee/PeeItem.h"

namespace PeeSimulator {

std::string Game::DataFault() const {
    if (!tfMove) return "tfMove is not set";
    if (!_animDog) return "_animDog is not set";
    if (!objPee) return "objPee is not set";
    // Without a last spot the walk never ends and the level can never be won.
    // Asked before the scene is built into the world: the spots are found from the level's root.
    const engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    std::vector<PeeItem*> spots;
    root->GetComponentsInChildren(spots, true);
    for (const PeeItem* spot : spots)
        if (spot->isEndBlock) return {};
    return "no spot of the level is its end (isEndBlock)";
}

void Game::OnCreate() {
    GameBase::OnCreate();
    if (engine::Node* hint = objTutorial.Get()) hint->SetActive(false);
}

void Game::OnDestroy() {
    GameBase::OnDestroy();
    // A level torn down while the finger is still down gets no SetMove(true), so the stream's
    // sound is ended here.
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForcePeeSpinSFX();
}

void Game::SetGameStart(bool start) {
    _isStart = start;
    if (start)
        if (engine::Animator* dog = _animDog.Get()) dog->SetTrigger("walk");
}

void Game::SetMove(bool move) {
    _isMove = move;
    engine::Animator* dog = _animDog.Get();
    engine::Node* stream = objPee.Get();
    SoundSystem* sounds = SoundSystem::Instance();
    if (move) {
        if (stream) stream->SetActive(false);
        if (sounds) sounds->ForcePeeSpinSFX();
        // _isPee still holds the previous state here: "peeDone" follows a real pee, plain "walk"
        // anything else. It must be cleared only after this choice.
        if (dog) dog->SetTrigger(_isPee ? "peeDone" : "walk");
        _isPee = false;
        return;
    }
    if (dog) dog->SetTrigger("pee");
    if (stream) {
        stream->SetActive(true);
        glm::vec3 angles = glm::degrees(glm::eulerAngles(stream->LocalRotation()));
        angles.y = isFlip ? normalRot : flipRot;
        stream->SetLocalRotation(glm::quat(glm::radians(angles)));
    }
    if (sounds) sounds->PlayPeeSFX();
    // Between spots the stream and sound still play, but nothing fills.
    if (PeeItem* spot = _currentPeeItem.Get()) spot->OnPeeOnMe(true);
    _isPee = true;
}

void Game::OnItem(PeeItem& spot) {
    _currentPeeItem = &spot;
    if (!isShowTutorial) return;
    // Cleared at once so that only the first spot entered brings up the hint. The "idle" trigger
    // below takes the animator out of "Walk", which is what halts the dog.
    isShowTutorial = false;
    if (engine::Node* hint = objTutorial.Get()) hint->SetActive(true);
    if (engine::Animator* dog = _animDog.Get()) dog->SetTrigger("idle");
}

void Game::OnExitItem(PeeItem& spot) {
    _currentPeeItem = nullptr;
    // A spot that is still filling counts as not done, so leaving early shows the angry face even
    // though the spot fills and pays out later.
    if (!spot.IsDone())
        if (Characters::Emoji* face = _emoji.Get()) face->OnRandomAngry();
}

void Game::OnComplete() {
    if (::BaseGame::GameHost* host = GetGameView()) host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
    if (Characters::Emoji* face = _emoji.Get()) face->OnRandomHappy();
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    const Helpers::InputWrapper touches(*GetWorld());
    if (touches.GetTouchDown(0)) {
        if (_isStart) {
            SetMove(false);
        } else {
            SetGameStart(true);
            SetMove(true);
            // The starting press must not reach the code below as a stop. Lifting that finger
            // later calls SetMove(true) once more, which only sends "walk" again.
            return;
        }
    }
    if (!_isStart) return;
    // Handled after the press, so a press and lift seen in the same frame leave the dog walking.
    if (touches.GetTouchUp(0)) SetMove(true);
    const engine::Animator* dog = _animDog.Get();
    engine::Node* mover = tfMove.Get();
    // The flags change at once but the animator lags behind them; testing its state keeps the dog
    // in place until the "peeDone" clip is over. At speed 3.5 and dt 0.02 a step is 0.07 units.
    if (_isMove && !_isPee && dog && mover && dog->IsInState("Walk")) {
        glm::vec3 at = mover->Position();
        at.z += speed * dt;
        mover->SetPosition(at);
    }
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::_animDog>("_animDog")
        .Field<&Game::tfMove>("tfMove")
        .Field<&Game::objPee>("objPee")
        .Field<&Game::_emoji>("_emoji")
        .Field<&Game::speed>("speed")
        .Field<&Game::isShowTutorial>("isShowTutorial")
        .Field<&Game::isFlip>("isFlip")
        .Field<&Game::objTutorial>("objTutorial");
}

}  // namespace PeeSimulator

ENGINE_REGISTER_COMPONENT(PeeSimulator::Game, "PeeSimulator.Game")
