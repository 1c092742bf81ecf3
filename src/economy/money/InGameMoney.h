#pragma once
// The money badge of the level host: a change of the balance plays its "active" animation once; a
// change while it plays is not stacked on top.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class InGameMoney : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;  // scene data; its "active" animation ends in OnAnimationDone
    bool isRunning = false;

    void OnMoneyChange();  // the money-changed channel's listener calls it
    void OnAnimationDone();
    void OnDisable() override { isRunning = false; }

    static void Describe(engine::TypeBuilder& t);
};
