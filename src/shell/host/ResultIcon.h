#pragma once
// The win or lose icon of a level's end: PlayAnimation shows the win or the lose art and fires the
// animator's "Win" or "Lose"; the animation's end event calls FinishPlayAnimation, which tells the
// owner (OnFinishPlaying). Without an animator the icon finishes on the next frame, so its owner is
// never left waiting.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

class ResultIcon : public engine::Component {
public:
    // --- scene data
    engine::Ref<engine::Node> winIcon;   // shown for a win
    engine::Ref<engine::Node> loseIcon;  // shown for a loss

    engine::Ref<engine::Animator> animator;  // the own node's, found when created
    std::function<void()> OnFinishPlaying;   // may be empty

    void SetActive(bool value);
    void PlayAnimation(bool isWin);
    void FinishPlayAnimation();

    void OnCreate() override;
    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task FinishNextFrame();
};
