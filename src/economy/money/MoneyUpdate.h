#pragma once
// A balance counter on a screen. It shows the stored balance when enabled and, when the balance
// changes (its listener of the money-changed channel calls OnUpdateMoney), counts up to it in five
// pulses: four equal steps, then the exact balance read at that moment, so money that arrived during
// the count is shown too.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/ui/TextLabel.h"

class MoneyUpdate : public engine::Component {
public:
    static constexpr int STEPS = 5;             // values shown by one count-up
    static constexpr float PULSE_SCALE = 0.1f;  // the text grows by this much at each value
    static constexpr float PULSE_PAUSE = 0.02f; // seconds of real time around each value

    // --- scene data
    engine::Ref<engine::TextLabel> txtMoney;
    engine::Ref<engine::Animator> _outOfMoney;  // trigger "active" when money is short

    // --- state
    int64_t currentMoney = 0;  // the value shown
    bool isRunUpdate = false;  // a count-up runs

    void SetMoneyValue(int64_t amount);
    void OnUpdateMoney();
    void OnNotEnougMoney();

    void OnEnable() override;
    void OnDisable() override;  // its count-up stops with it
    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task CountUp();
    engine::Task Pulse();
    void SetScale(float scale);
};
