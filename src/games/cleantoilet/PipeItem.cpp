/*
 * Translates the operation's steps into animator triggers, shown nodes and the pipe's colour. The
 * game calls these methods as its status changes and on touches; the pipe keeps no status of its
 * own, only the colour read in BeginGame, which OnFaceHappy uses at the end.
 */
#include "games/cleantoilet/PipeItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ShapeRenderer.h"
#include "framework/game/Shown.h"

namespace CleanToilet {

using BaseGame::SetShown;

namespace {
void Fire(const engine::Ref<engine::Animator>& animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}
// Withdraws the opposite mood before a new one is set, so the face does not have both triggers
// waiting.
void Clear(const engine::Ref<engine::Animator>& animator, const char* trigger) {
    if (animator) animator->ResetTrigger(trigger);
}
}  // namespace

void PipeItem::BeginGame() {
    GameItem::BeginGame();
    if (const engine::ShapeRenderer* look = _pipeRender.Get()) _pipeColor = look->color;
}

void PipeItem::OnWaiting() {
    Fire(pipeAnimator, "wait");
    OnFaceScare();
}

void PipeItem::OnStartDrag() {
    OnFaceIdle();
    Fire(grabAnimator, "grab");
}

void PipeItem::OnFaceHappy() {
    Clear(faceAnimator, "scare");
    Fire(faceAnimator, "happy");
    Fire(pipeAnimator, "done");
    SetShown(objPoopDrop, true);
    if (engine::ShapeRenderer* look = _pipeRender.Get()) {
        // Alpha becomes 0.5 whatever it was, while red, green and blue return to what BeginGame
        // read.
        _pipeColor.a = 0.5f;
        look->color = _pipeColor;
    }
}

void PipeItem::OnLineUp(bool isLineUp) {
    // Either direction shows the line; only OnLineOff hides it, which the game calls at a press
    // during a stroke.
    SetShown(objLine, true);
    Fire(lineAnimator, isLineUp ? "up" : "down");
}

void PipeItem::OnLineOff() { SetShown(objLine, false); }

void PipeItem::OnIdle() { Fire(pipeAnimator, "idle"); }

void PipeItem::OnFaceIdle() {
    Clear(faceAnimator, "scare");
    Fire(faceAnimator, "idle");
}

void PipeItem::OnFaceScare() {
    Clear(faceAnimator, "idle");
    Fire(faceAnimator, "scare");
}

void PipeItem::Describe(engine::TypeBuilder& t) {
    BaseGame::BaseGameItem::Describe(t);
    t.Field<&PipeItem::pipeAnimator>("pipeAnimator")
        .Field<&PipeItem::faceAnimator>("faceAnimator")
        .Field<&PipeItem::grabAnimator>("grabAnimator")
        .Field<&PipeItem::lineAnimator>("lineAnimator")
        .Field<&PipeItem::objLine>("objLine")
        .Field<&PipeItem::objPoopDrop>("objPoopDrop")
        .Field<&PipeItem::_pipeRender>("_pipeRender");
}

}  // namespace CleanToilet

ENGINE_REGISTER_COMPONENT(CleanToilet::PipeItem, "CleanToilet.PipeItem")
