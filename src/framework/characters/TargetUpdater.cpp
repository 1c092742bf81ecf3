/*
 * Counts reached targets and runs one task that shows the counter, waits and hides it. SetTarget
 * and NextTarget set ticker back to zero and start the task only if none is running, so changes in
 * quick succession share one showing. Reset ends that task early.
 */
#include "framework/characters/TargetUpdater.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

namespace Characters {

void TargetUpdater::SetTarget(int target) {
    maxTarget = target;
    UpdateText();
    ticker = 0;
    // A hide still pending from the last showing would fold the counter the moment it pops up.
    if (animator) animator->ResetTrigger("hide");
    StartShowing();
}

void TargetUpdater::NextTarget() {
    ticker = 0;
    ++currentTarget;
    // With maxTarget 4, a fifth call raises currentTarget to 5 while the text stays at "4/4".
    if (currentTarget <= maxTarget) UpdateText();
    StartShowing();
}

void TargetUpdater::Reset() {
    currentTarget = 0;
    if (IsShowing()) {
        // Stopped first, so the task does not go on to fire a hide of its own.
        showing.Stop();
        Fire("hide");
    } else {
        UpdateText();
    }
}

void TargetUpdater::UpdateText() {
    if (content) content->SetText(std::to_string(currentTarget) + "/" + std::to_string(maxTarget));
}

void TargetUpdater::Fire(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void TargetUpdater::StartShowing() {
    if (!IsShowing()) showing = StartTask(Showing());
}

engine::Task TargetUpdater::Showing() {
    Fire("show");
    // A change during the wait zeroes ticker: with displayTime 2, one made after 1.5 s keeps the
    // counter up until about 3.5 s.
    while (ticker < displayTime) {
        co_await engine::NextFrame();
        ticker += Time().deltaTime;
    }
    Fire("hide");
}

void TargetUpdater::Describe(engine::TypeBuilder& t) {
    t.Field<&TargetUpdater::content>("content")
        .Field<&TargetUpdater::animator>("animator")
        .Field<&TargetUpdater::maxTarget>("maxTarget")
        .Field<&TargetUpdater::currentTarget>("currentTarget")
        .Field<&TargetUpdater::displayTime>("displayTime")
        .Operation<&TargetUpdater::SetTarget>("SetTarget")
        .Operation<&TargetUpdater::NextTarget>("NextTarget")
        .Operation<&TargetUpdater::Reset>("Reset");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::TargetUpdater, "TargetUpdater")
