/*
 * Switches between win and lose art and reports the end through one callback, reached either from
 * the animation or, without an animator, from a one-frame task.
 */
#include "shell/host/ResultIcon.h"

#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

void ResultIcon::OnCreate() { animator = GetComponent<engine::Animator>(); }

void ResultIcon::SetActive(bool value) { GetNode()->SetActive(value); }

void ResultIcon::PlayAnimation(bool isWin) {
    if (engine::Node* win = winIcon.Get()) win->SetActive(isWin);
    if (engine::Node* lose = loseIcon.Get()) lose->SetActive(!isWin);
    // With an animator, nothing here ends the wait: the clip itself has to call
    // FinishPlayAnimation.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(isWin ? "Win" : "Lose");
    else StartTask(FinishNextFrame());
}

// Waiting a frame keeps the callback from running inside PlayAnimation, before its caller has
// finished its own steps.
engine::Task ResultIcon::FinishNextFrame() {
    co_await engine::NextFrame();
    FinishPlayAnimation();
}

void ResultIcon::FinishPlayAnimation() {
    if (OnFinishPlaying) OnFinishPlaying();
}

void ResultIcon::Describe(engine::TypeBuilder& t) {
    t.Field<&ResultIcon::winIcon>("winIcon")
        .Field<&ResultIcon::loseIcon>("loseIcon")
        .Operation<&ResultIcon::SetActive>("SetActive")
        .Operation<&ResultIcon::PlayAnimation>("PlayAnimation")
        .Operation<&ResultIcon::FinishPlayAnimation>("FinishPlayAnimation");
}

ENGINE_REGISTER_COMPONENT(ResultIcon, "ResultIcon")
