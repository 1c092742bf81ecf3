/*
 * Plays the badge animation one run at a time: OnMoneyChange sets isRunning, and the end of the
 * animation or disabling the component clears it.
 */
#include "economy/money/InGameMoney.h"

#include "engine/data/TypeRegistry.h"

void InGameMoney::OnMoneyChange() {
    engine::Animator* animator = _animator.Get();
    if (isRunning || !animator) return;  // without its animation nothing would ever end the run
    isRunning = true;
    animator->SetTrigger("active");
}

// Until this is called, further changes start no animation.
void InGameMoney::OnAnimationDone() { isRunning = false; }

void InGameMoney::Describe(engine::TypeBuilder& t) {
    t.Field<&InGameMoney::_animator>("_animator")
        .Operation<&InGameMoney::OnMoneyChange>("OnMoneyChange")
        .Operation<&InGameMoney::OnAnimationDone>("OnAnimationDone");
}

ENGINE_REGISTER_COMPONENT(InGameMoney, "InGameMoney")
