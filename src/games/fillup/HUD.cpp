/*
 * Shows a countdown ring and a row of life icons, both driven by the Game. TriggerProgression arms
 * the countdown, OnUpdate advances it and calls ProgressDoneEvent at the end, and
 * DismissProgression disarms it. InitPeanuts has to come before the first miss, as it collects the
 * icons that TriggerFailPeanut colours in turn.
 */
#include "games/fillup/HUD.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace FillUpGame {

void HUD::SetRingFill(float fill) {
    if (engine::Image* ring = circleProgress.Get()) ring->SetFillAmount(fill);
}

void HUD::TriggerProgression() {
    if (isTrigger) return;
    isTrigger = true;
    ticker = 0;
    SetRingFill(0);
    if (engine::Animator* ring = circleAnimator.Get(); ring && !ring->GetBool("show")) ring->SetBool("show", true);
}

void HUD::DismissProgression() {
    if (!isTrigger) return;
    isTrigger = false;
    if (engine::Animator* ring = circleAnimator.Get(); ring && ring->GetBool("show")) ring->SetBool("show", false);
}

void HUD::OnUpdate() {
    if (!isTrigger || ticker >= MAX_TIMER) return;
    // Clamping to MAX_TIMER fills the ring exactly, and the check at the top then stops later
    // frames from raising the event again. From 0.99, a 0.016 second frame lands on 1, not 1.006.
    ticker = std::min(ticker + Time().deltaTime, MAX_TIMER);
    SetRingFill(ticker / MAX_TIMER);
    if (ticker >= MAX_TIMER && ProgressDoneEvent) ProgressDoneEvent();
}

void HUD::TriggerFailPeanut() {
    // The index starts at -1, so the first miss colours icon 0. Misses beyond the last icon change
    // nothing on screen.
    ++failID;
    if (failID >= 0 && failID < static_cast<int>(peanuts.size()))
        if (engine::Image* icon = peanuts[static_cast<size_t>(failID)].Get()) icon->color = failColor;
}

void HUD::InitPeanuts(int count) {
    if (!peanuts.empty()) {
        ResetPeanutColors();
        return;
    }
    engine::Node* parent = peanutParent.Get();
    engine::World* world = GetWorld();
    if (!parent || !world) return;
    // Children already under the parent count towards the total. The loop stops when an icon can't
    // be made, since the child count would not grow and it would never end.
    if (const engine::NodeTemplate* icon = peanutTemplate.Get())
        while (static_cast<int>(parent->ChildCount()) < count)
            if (!engine::Instantiate(*world, *icon, parent)) break;
    std::vector<engine::Image*> found;
    parent->GetComponentsInChildren(found, true);
    for (engine::Image* image : found) peanuts.emplace_back(image);
    // The icons stand in a row centred on their parent, a fifth of an icon apart.
    const size_t n = parent->ChildCount();
    for (size_t i = 0; i < n; ++i) {
        auto* rect = parent->Child(i)->GetComponent<engine::UIRect>();
        if (!rect) continue;
        const float step = rect->sizeDelta.x * 1.2f;
        // Five icons 50 wide have a step of 60 and stand at -120, -60, 0, 60 and 120.
        rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * step, rect->anchoredPosition.y});
    }
}

void HUD::ResetPeanutColors() {
    for (const engine::Ref<engine::Image>& icon : peanuts)
        if (engine::Image* image = icon.Get()) image->color = glm::vec4(1);
}

void HUD::Refresh() {
    SetRingFill(0);
    ticker = 0;
    // The next miss starts again at the first icon.
    failID = -1;
}

void HUD::SetVisibility(bool visibility) {
    if (engine::Node* content = Content.Get()) content->SetActive(visibility);
}

void HUD::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&HUD::Content>("Content")
        .Field<&HUD::circleProgress>("circleProgress")
        .Field<&HUD::circleAnimator>("circleAnimator")
        .Field<&HUD::peanutParent>("peanutParent")
        .Field<&HUD::peanutTemplate>("peanutTemplate")
        .Field<&HUD::failColor>("failColor");
}

}  // namespace FillUpGame

ENGINE_REGISTER_COMPONENT(FillUpGame::HUD, "FillUpGame.HUD")
