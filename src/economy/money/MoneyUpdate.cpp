/*
 * Keeps a label in step with the stored balance. OnEnable shows the balance at once, while
 * OnUpdateMoney starts CountUp, which moves currentMoney towards the balance and runs Pulse once
 * for each value. isRunUpdate admits one count at a time.
 */
#include "economy/money/MoneyUpdate.h"

#include "economy/money/MetaController.h"
#include "economy/money/MoneyHelper.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

void MoneyUpdate::OnEnable() {
    if (MetaController* meta = MetaController::Instance()) {
        currentMoney = meta->Money();
        SetMoneyValue(currentMoney);
    }
}

void MoneyUpdate::OnDisable() {
    // The count-up stops with the component and cannot clear the flag itself; left set, it would
    // block every later count.
    isRunUpdate = false;
    SetScale(1);
}

void MoneyUpdate::SetMoneyValue(int64_t amount) {
    if (engine::TextLabel* label = txtMoney.Get()) label->SetText(MoneyHelper::AbbreviateNumber(static_cast<float>(amount)));
}

void MoneyUpdate::OnUpdateMoney() {
    if (isRunUpdate) return;
    isRunUpdate = true;
    StartTask(CountUp());
}

void MoneyUpdate::OnNotEnougMoney() {
    if (engine::Animator* animator = _outOfMoney.Get()) animator->SetTrigger("active");
}

engine::Task MoneyUpdate::CountUp() {
    co_await engine::NextFrame();
    MetaController* meta = MetaController::Instance();
    const int64_t target = meta ? meta->Money() : currentMoney;
    // From 0 to 10000 the step is 2000: the label shows 2000, 4000, 6000, 8000, then the balance.
    // A difference under 5 either way gives step 0 and shows the target from the first pulse.
    const int64_t step = (target - currentMoney > -STEPS && target - currentMoney < STEPS) ? 0 : (target - currentMoney) / STEPS;
    currentMoney = step == 0 ? target : currentMoney + step;
    for (int passesLeft = STEPS - 1;; --passesLeft) {
        co_await Pulse();
        if (passesLeft == 0) break;
        if (passesLeft == 1) {
            meta = MetaController::Instance();
            // Reading the balance again also makes up for what the integer division dropped.
            currentMoney = meta ? meta->Money() : currentMoney + step;
        } else {
            currentMoney += step;
        }
    }
    isRunUpdate = false;
}

engine::Task MoneyUpdate::Pulse() {
    for (int i = 0; i < STEPS; ++i) {
        // The float factor comes first, so the division keeps its fraction: i = 3 gives 1.06.
        SetScale(1 + PULSE_SCALE * i / STEPS);
        co_await engine::EndOfFrame();
    }
    co_await engine::RealSeconds(PULSE_PAUSE);
    SetMoneyValue(currentMoney);
    for (int i = STEPS; i >= 1; --i) {
        SetScale(1 + PULSE_SCALE - PULSE_SCALE * i / STEPS);
        co_await engine::EndOfFrame();
    }
    SetScale(1);
    co_await engine::RealSeconds(PULSE_PAUSE);
}

void MoneyUpdate::SetScale(float scale) {
    if (engine::TextLabel* label = txtMoney.Get()) label->GetNode()->SetLocalScale({scale, scale, 1});
}

void MoneyUpdate::Describe(engine::TypeBuilder& t) {
    t.Field<&MoneyUpdate::txtMoney>("txtMoney")
        .Field<&MoneyUpdate::_outOfMoney>("_outOfMoney")
        .Operation<&MoneyUpdate::OnUpdateMoney>("OnUpdateMoney")
        .Operation<&MoneyUpdate::OnNotEnougMoney>("OnNotEnougMoney");
}

ENGINE_REGISTER_COMPONENT(MoneyUpdate, "MoneyUpdate")
