/*
 * Drives a run as a small state machine: IDLE waits for a release, MOVING adds to two distances
 * each tick, and JUMP hands the roll to a tween until a timed task returns it to MOVING.
 * UpdateGame is the centre: it reads the finger, advances currentDis over the whole run and
 * currentPathDis over the present road, then places the roll and passes it progress, heading and
 * finger offset. EndRun and OnWillLose both set willLose, which freezes movement and lets only the
 * first of them decide the result. BeginGame must come first, since it sums the distance that
 * progress is divided by.
 */
#include "games/toiletroll/Game.h"

#include <cmath>

#include "audio/HapticFeedback.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/path/BezierPath.h"
#include "engine/tween/Tween.h"
#include "framework/characters/CharacterLook.h"
#include "framework/game/GameHost.h"
#include "framework/helpers/CameraFlower.h"
#include "framework/helpers/CameraShake.h"
#include "games/toiletroll/ToiletPaper.h"

namespace RollGame {

namespace {
constexpr float SHAKE_TIME = 0.3f;
}

const std::vector<std::pair<std::string, int>>& EnumNames(GameState) {
    static const std::vector<std::pair<std::string, int>> names{{"IDLE", 0}, {"MOVING", 1}, {"JUMP", 2}};
    return names;
}

// The code below leans on these checks: UpdateGame divides by the summed length and uses tfItem
// without testing it. Writing the test as !(length > 0) also turns away NaN.
std::string Game::DataFault() const {
    if (roadPath.empty()) return "roadPath: the level has no road";
    for (size_t i = 0; i < roadPath.size(); ++i) {
        const std::string field = "roadPath[" + std::to_string(i) + "]";
        if (!roadPath[i]) return field + " is not set";
        if (!(roadPath[i]->Length() > 0)) return field + " (node \"" + roadPath[i]->GetNode()->Name() + "\") has no length";
    }
    if (!toiletPaper) return "toiletPaper: the level has no roll";
    if (!tfItem) return "tfItem is not set";
    return {};
}

// Roads of 10, 20 and 5 give 30 for index 2. An index of 3 or more gives the full 35, which is how
// BeginGame gets the run's total.
float Game::RoadStart(int index) const {
    float start = 0;
    for (int i = 0; i < index && i < static_cast<int>(roadPath.size()); ++i)
        if (const engine::BezierPath* road = roadPath[i].Get()) start += road->Length();
    return start;
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    distance = RoadStart(static_cast<int>(roadPath.size()));
    currentRoad = 0;
    currentDis = currentPathDis = 0;
    willLose = isHold = isStartMove = false;
    state = GameState::IDLE;
    if (Characters::CharacterLook* waiting = _char.Get()) waiting->SetFace(Characters::FaceID::NORMAL);
}

void Game::SetState(GameState value) {
    if (value == state) return;
    state = value;
    SoundSystem* sounds = SoundSystem::Instance();
    switch (value) {
        case GameState::MOVING:
            if (sounds) sounds->PlayRollSFX();
            if (engine::Node* hand = objTutorial.Get()) hand->SetActive(false);
            break;
        case GameState::JUMP:
            // Only the road distance restarts; currentDis keeps any overshoot, so leaving a first
            // road of 10 at 10.1 goes on from 10.1. The index must move before the task starts,
            // because the task looks up its landing road by it.
            currentPathDis = 0;
            ++currentRoad;
            if (sounds) sounds->PlaySFX(ExSoundIDs::SFX_JUMP);
            StartTask(JumpToNextRoad());
            break;
        case GameState::IDLE: break;
    }
}

engine::Task Game::JumpToNextRoad() {
    ToiletPaper* roll = toiletPaper.Get();
    const engine::BezierPath* road = roadPath[static_cast<size_t>(currentRoad)].Get();
    if (roll && road) engine::Tween::Move(roll->GetNode(), road->PointAtDistance(0, engine::EndOfPathInstruction::STOP), JUMP_TIME);
    // The wait outlasts the tween by 0.1 seconds, so UpdateGame does not set the roll's position
    // while the tween is still moving it.
    co_await engine::Seconds(JUMP_SETTLE);
    SetState(GameState::MOVING);
}

void Game::UpdateTouchUp() {
    if (runState == RunState::RUNNING && state == GameState::IDLE && !willLose) SetState(GameState::MOVING);
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    FollowFinger();
    if (state != GameState::MOVING || willLose) return;
    ToiletPaper* roll = toiletPaper.Get();
    // The index stays in range because UpdateGame enters JUMP, which raises it, only when another
    // road follows.
    const engine::BezierPath* road = roadPath[static_cast<size_t>(currentRoad)].Get();
    if (!roll || !road) return;

    currentDis += movingSpeed * dt;
    currentPathDis += movingSpeed * dt;
    if (::BaseGame::GameHost* host = GetGameView()) host->FillBar(distance > 0 ? currentDis / distance : 1);
    const bool lastRoad = currentRoad + 1 >= static_cast<int>(roadPath.size());
    // The end of the last road ends the run too: the leaps lose what was rolled past each road's end,
    // so the total may not have passed yet, and there is no road after it to leap to.
    if (currentDis > distance || (lastRoad && currentPathDis >= road->Length())) {
        EndRun();
        return;
    }
    roll->OnSetDistance(currentDis / distance);
    // Returns before the position is set, so the leap starts from where the roll already stands.
    if (currentPathDis >= road->Length()) {
        SetState(GameState::JUMP);
        return;
    }
    roll->GetNode()->SetPosition(road->PointAtDistance(currentPathDis, engine::EndOfPathInstruction::STOP));
    tfItem->SetRotation(road->RotationAtDistance(currentPathDis, engine::EndOfPathInstruction::STOP));
    // The heading's yaw from its forward: Euler angles of a turn may come as a flip about x and z with
    // the yaw mirrored, which would turn the roll round.
    const glm::vec3 forward = tfItem->Forward();
    // A forward of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90. tfItem has to be turned
    // before its forward is read, or the roll would get the previous tick's heading.
    roll->UpdateRotate(glm::degrees(std::atan2(forward.x, forward.z)));
    if (isHold) {
        detalX = fingerX - lastPos.x;
        roll->OnMoveX(detalX);
    }
}

// The finger is followed in every state, so a press or release during a leap is not missed. Polled
// once a frame: asking for a pointer looks for the main camera.
void Game::FollowFinger() {
    const auto* input = GetWorld()->GetSystem<engine::InputSystem>();
    const auto pointer = input ? input->PrimaryPointer() : std::nullopt;
    if (!pointer) {
        isHold = false;
        return;
    }
    // Taken before the press is handled, so on the first frame fingerX equals lastPos.x and the
    // offset starts at 0.
    fingerX = pointer->screenPosition.x;
    if (pointer->phase == engine::PointerFramePhase::BEGAN && !input->IsPointerOverControl(pointer->id)) {
        isStartMove = true;
        isHold = true;
        lastPos = glm::vec3(pointer->screenPosition, 0);
    } else if (pointer->phase == engine::PointerFramePhase::ENDED) {
        isHold = false;
    }
}

// willLose is raised for a win as well: it stops UpdateGame from coming here again and makes
// OnWillLose return, so an obstacle hit during the flight off cannot turn the win into a loss.
void Game::EndRun() {
    willLose = true;
    isStartMove = false;
    if (isJumpEnd) StartTask(FlyOff());
    else SetWin();
    if (Characters::CharacterLook* waiting = _char.Get()) waiting->SetFace(Characters::FaceID::HAPPY);
    if (engine::Animator* cheer = _charAnim.Get()) cheer->SetTrigger("win");
}

engine::Task Game::FlyOff() {
    if (ToiletPaper* roll = toiletPaper.Get()) roll->FlyOff();
    if (Helpers::CameraFlower* follower = cameraFlower.Get()) follower->isMove = false;
    co_await engine::Seconds(END_DELAY);
    SetWin();
}

// The flag goes up at once to stop progress along the road, while the loss itself waits in
// LoseLater. A second obstacle within that half second returns early and starts no second task.
void Game::OnWillLose() {
    if (willLose) return;
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopRollSFX();
    willLose = true;
    StartTask(LoseLater());
}

engine::Task Game::LoseLater() {
    co_await engine::Seconds(END_DELAY);
    SetLose();
}

void Game::OnShake() {
    if (Helpers::CameraShake* shake = _cameShake.Get()) shake->Shake(SHAKE_TIME);
    HapticFeedback::Generate(GetWorld(), UIFeedbackType::ImpactHeavy);
    if (::BaseGame::GameHost* host = GetGameView()) host->OnAddingMoneyEffect(MetaController::SCOREMONEY);
}

void Game::Cleanup() {
    GameBase::Cleanup();
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopRollSFX();
}

// Also stopped here, for a game destroyed without a Cleanup before it.
void Game::OnDestroy() {
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->ForceStopRollSFX();
    GameBase::OnDestroy();
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::toiletPaper>("toiletPaper")
        .Field<&Game::_cameShake>("_cameShake")
        .Field<&Game::roadPath>("roadPath")
        .Field<&Game::tfItem>("tfItem")
        .Field<&Game::_char>("_char")
        .Field<&Game::_charAnim>("_charAnim")
        .Field<&Game::objTutorial>("objTutorial")
        .Field<&Game::cameraFlower>("cameraFlower")
        .Field<&Game::movingSpeed>("movingSpeed")
        .Field<&Game::isJumpEnd>("isJumpEnd");
}

}  // namespace RollGame

ENGINE_REGISTER_COMPONENT(RollGame::Game, "RollGame.Game")
