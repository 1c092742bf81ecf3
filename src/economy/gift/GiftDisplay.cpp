/*
 * StartProgress reads the saved percentage, saves the one for next time, then starts Progress,
 * which moves the bar one percent at a time and reports the result through the callback. As the
 * save comes before the animation, leaving the screen midway loses no progress.
 */
#include "economy/gift/GiftDisplay.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"

void GiftDisplay::StartProgress(std::function<void(bool isGift)> callBack) {
    OnCompleteAnimation = std::move(callBack);
    const Tarvex::OfflineData saves(GetWorld());
    currentPer = saves.GetInt(CURRENTPERCENT, 0);
    if (const GameApplication* app = GameApplication::Instance(); app && app->IsDebugMode()) PERCENTGAP = DEBUG_PERCENTGAP;
    // With a gap of 15, a start at 90 gives 105, which is not below 100, so 0 is stored. This run
    // still climbs to 105, shown as 100, and reports a gift.
    saves.SetInt(CURRENTPERCENT, currentPer + PERCENTGAP < 100 ? currentPer + PERCENTGAP : 0);
    if (currentPer >= 100) currentPer = 0;
    OnUpdatePercent(currentPer);
    StartTask(Progress());
}

engine::Task GiftDisplay::Progress() {
    // Keeps the divisor above zero; with a gap of 0 the loop is skipped and the callback comes
    // without a wait.
    const int steps = std::max(PERCENTGAP, 1);
    for (int i = 0; i < PERCENTGAP; ++i) {
        ++currentPer;
        OnUpdatePercent(currentPer);
        co_await engine::RealSeconds(FILL_SECONDS / steps);
    }
    if (OnCompleteAnimation) OnCompleteAnimation(currentPer >= 100);
}

void GiftDisplay::OnUpdatePercent(int per) {
    per = std::min(per, 100);
    if (engine::UIRect* end = tfMoving.Get()) end->SetAnchoredPosition({per / 100.0f * MaxMovingX, 0});
    if (engine::Image* bar = fill.Get()) bar->SetFillAmount(per / 100.0f);
    if (engine::TextLabel* label = percentText.Get()) label->SetText(std::to_string(per) + "%");
}

void GiftDisplay::Describe(engine::TypeBuilder& t) {
    t.Field<&GiftDisplay::tfMoving>("tfMoving")
        .Field<&GiftDisplay::fill>("fill")
        .Field<&GiftDisplay::percentText>("percentText")
        .Field<&GiftDisplay::PERCENTGAP>("PERCENTGAP")
        .Field<&GiftDisplay::MaxMovingX>("MaxMovingX")
        .Operation<&GiftDisplay::OnUpdatePercent>("OnUpdatePercent");
}

ENGINE_REGISTER_COMPONENT(GiftDisplay, "GiftDisplay")
