/*
 * Runs the operation as a status machine: touches and timed tasks call SetStatus, whose entry
 * actions show the right hint, prompt the pipe and the tools, and start the next task where one is
 * due. The tasks end by setting the following status themselves. percetAnim ties the two strokes
 * together: drags raise it to 1 in KNIFE and lower it to 0 in STITCH, and UpdateGame turns it into
 * the cut's pose and the tool's height.
 */
#include "games/cleantoilet/Game.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/NodePoses.h"
#include "framework/game/GameHost.h"
#include "framework/game/GameSounds.h"
#include "framework/game/Shown.h"
#include "framework/helpers/CameraMoving.h"
#include "games/cleantoilet/CharacterItem.h"
#include "games/cleantoilet/PipeItem.h"
#include "games/cleantoilet/ToolItem.h"

namespace CleanToilet {

using BaseGame::SetShown;

// Has to be kept in step with the enumerators by hand; the value 4 is unused in both.
const std::vector<std::pair<std::string, int>>& EnumNames(Game::STATUS) {
    static const std::vector<std::pair<std::string, int>> names{
        {"WAITING", 0}, {"KNIFE", 1},           {"KNIFE_WAIT", 2}, {"GRAB", 3},
        {"STITCH", 5},  {"WAITING_ANIMATION", 6}, {"DONE", 7},     {"END_ANIMATION", 8}};
    return names;
}

void Game::OnCreate() {
    SetShown(objTutUp, false);
    SetShown(objTutDown, false);
    SetShown(objTutClick, false);
}

void Game::BeginGame(bool isRefresh) {
    GameBase::BeginGame(isRefresh);
    // currentStatus may already be WAITING, but the call is still needed: its entry action shows
    // the tap hint that OnCreate hid.
    SetStatus(STATUS::WAITING);
}

void Game::SetStatus(STATUS next) {
    // All hints go first, so each case only has to show its own, and a status without one leaves
    // the screen clear.
    SetShown(objTutUp, false);
    SetShown(objTutDown, false);
    SetShown(objTutClick, false);
    ::BaseGame::GameHost* host = GetGameView();
    switch (next) {
        case STATUS::WAITING: SetShown(objTutClick, true); break;
        case STATUS::KNIFE: SetShown(objTutDown, true); break;
        case STATUS::KNIFE_WAIT:
            SetShown(objTutClick, true);
            if (ToolItem* tool = tools.Get()) tool->OnOff();
            break;
        case STATUS::GRAB:
            if (host) host->OnAddingMoneyEffect(0);
            if (PipeItem* p = pipe.Get()) {
                p->OnWaiting();
                p->OnStartDrag();
            }
            StartTask(Grab());
            break;
        case STATUS::STITCH: SetShown(objTutUp, true); break;
        case STATUS::DONE:
            if (PipeItem* p = pipe.Get()) p->OnFaceHappy();
            if (host) host->OnAddingMoneyEffect(0);
            StartTask(GoingUp());
            break;
        default: break;
    }
    // Set after the entry actions, so a status set from inside one of them would be overwritten
    // here. Grab and GoingUp wait at least a second before they set theirs.
    currentStatus = next;
}

void Game::UpdateTouchDown() {
    switch (currentStatus) {
        case STATUS::WAITING:
            // Leaving WAITING at once makes a second press fall through to the default case, so
            // Playing cannot be started twice.
            SetStatus(STATUS::WAITING_ANIMATION);
            StartTask(Playing());
            break;
        case STATUS::KNIFE:
        case STATUS::STITCH:
            if (PipeItem* p = pipe.Get()) {
                p->OnWaiting();
                p->OnLineOff();
            }
            break;
        case STATUS::KNIFE_WAIT: SetStatus(STATUS::GRAB); break;
        default: break;
    }
    // Forgets the last stroke's height, so the first drag event of a new stroke only records where
    // the finger is, and the gap between two strokes is not measured as a jump.
    lastY = 0;
}

void Game::UpdateTouchUp() {
    if (currentStatus != STATUS::KNIFE) return;
    if (PipeItem* p = pipe.Get()) p->OnIdle();
}

void Game::UpdateTouchDrag(glm::vec3 worldPosition) {
    const float y = worldPosition.y;
    if (currentStatus == STATUS::KNIFE) {
        if (lastY != 0) {
            // With DeltaMoving 0.05 and lastY 2.00, a drag to 1.93 is 0.07 down and ignored. lastY
            // stays 2.00, so a following event at 1.97 is 0.03 away and counts.
            if (lastY - y >= DeltaMoving) return;  // too fast down: not counted, and the height stays
            percetAnim += detalAnimMove;
            // At 0.05 a step the cut takes about 20 counted steps. The test is strict: landing
            // exactly on 1 does not finish it, the next step does, and the value is then cut back
            // to 1.
            if (percetAnim > 1) {
                percetAnim = 1;
                SetStatus(STATUS::KNIFE_WAIT);
            }
        }
        lastY = y;
    } else if (currentStatus == STATUS::STITCH) {
        if (lastY != 0) {
            // The cut's rule mirrored: here upward travel is limited, and percetAnim runs from 1
            // back to 0.
            if (y - lastY >= DeltaMoving) return;
            percetAnim -= detalAnimMove;
            if (percetAnim < 0) {
                percetAnim = 0;
                SetStatus(STATUS::DONE);
            }
        }
        lastY = y;
    }
}

void Game::UpdateGame(float dt) {
    GameBase::UpdateGame(dt);
    // Outside the two strokes, the cut and the tool keep the pose they were last given.
    if (currentStatus != STATUS::KNIFE && currentStatus != STATUS::STITCH) return;
    if (engine::NodePoses* cut = _slashAnim.Get()) cut->Blend("open", percetAnim);
    if (ToolItem* tool = tools.Get()) tool->OnUpdatePosition(percetAnim);
}

void Game::OnCharacterClick() {
    if (currentStatus == STATUS::WAITING) {
        if (CharacterItem* owner = _char.Get()) owner->Said();
    } else if (currentStatus == STATUS::END_ANIMATION) {
        StartTask(Win());
    }
}

engine::Task Game::Playing() {
    if (Helpers::CameraMoving* camera = _cameraMoving.Get()) camera->MoveToNextPos();
    co_await engine::Seconds(1);
    if (PipeItem* p = pipe.Get()) p->OnFaceIdle();
    co_await engine::Seconds(1);
    // The knife is out before KNIFE begins, so it is visible by the time drags count.
    if (ToolItem* tool = tools.Get()) tool->OnSetKnife(true);
    SetStatus(STATUS::KNIFE);
}

engine::Task Game::Grab() {
    co_await engine::Seconds(2);
    if (PipeItem* p = pipe.Get()) p->OnLineUp(true);
    SetStatus(STATUS::STITCH);
}

engine::Task Game::GoingUp() {
    co_await engine::Seconds(1);
    if (Helpers::CameraMoving* camera = _cameraMoving.Get()) camera->MoveToNextPos();
    co_await engine::Seconds(2);
    SetStatus(STATUS::END_ANIMATION);
}

engine::Task Game::Win() {
    if (engine::Animator* water = _fakeWater.Get()) water->SetTrigger("done");
    co_await engine::Seconds(0.5);
    if (CharacterItem* owner = _char.Get()) owner->OnHappy();
    ::BaseGame::PlaySound(ExSoundIDs::SFX_TOILET_FLUSH);
    co_await engine::Seconds(0.5);
    // The status stays END_ANIMATION during the flush, so another tap on the owner starts another
    // Win; the check skips SetWin once the game is no longer running.
    if (runState == RunState::RUNNING) SetWin();
}

std::string Game::DataFault() const {
    if (!tools) return "tools: the knife and the needle are missing";
    if (!pipe) return "pipe: the pipe is missing";
    if (!_char) return "_char: the toilet's owner is missing";
    if (!_slashAnim) return "_slashAnim: the cut's poses are missing";
    const Helpers::CameraMoving* camera = _cameraMoving.Get();
    if (!camera) return "_cameraMoving: the camera rig is missing";
    // Playing and GoingUp each move the rig on once, so a run needs the starting pose and two
    // more.
    if (camera->listNote.size() < CAMERA_POSES)
        return "_cameraMoving: " + std::to_string(camera->listNote.size()) + " camera poses; the operation moves through " +
               std::to_string(CAMERA_POSES);
    return {};
}

void Game::Describe(engine::TypeBuilder& t) {
    GameBase::Describe(t);
    t.Field<&Game::percetAnim>("percetAnim")
        .Field<&Game::_slashAnim>("_slashAnim")
        .Field<&Game::_fakeWater>("_fakeWater")
        .Field<&Game::tools>("tools")
        .Field<&Game::pipe>("pipe")
        .Field<&Game::objTutUp>("objTutUp")
        .Field<&Game::objTutDown>("objTutDown")
        .Field<&Game::objTutClick>("objTutClick")
        .Field<&Game::_cameraMoving>("_cameraMoving")
        .Field<&Game::_char>("_char")
        .Field<&Game::DeltaMoving>("DeltaMoving")
        .Field<&Game::detalAnimMove>("detalAnimMove");
}

}  // namespace CleanToilet

ENGINE_REGISTER_COMPONENT(CleanToilet::Game, "CleanToilet.Game")
