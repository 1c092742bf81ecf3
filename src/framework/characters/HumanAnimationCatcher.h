#pragma once
// Relays the animation events of a human model (a hit lands, a win pose ends, an item changes hands)
// to the gameplay that waits for them. The events call the operations by name; each operation calls
// its list, where calls whose target is gone are skipped.
#include "engine/core/Component.h"
#include "engine/data/PersistentCalls.h"

namespace engine {
class TypeBuilder;
}

namespace Characters {

class HumanAnimationCatcher : public engine::Component {
public:
    engine::PersistentCalls InfectedStandUpEvent, SpittingEvent, AttackHitEvent, WinEndEvent, LoseEndEvent,
        GiveItemEndEvent, ReceivingEndEvent, ThrowEvent, PunchHitEvent, StartSlapEvent, SlapHitEvent, EndSlapEvent,
        PickItemEvent, WriteEndEvent, DeadEndEvent, CatchedEvent, PressedButtonEvent;

    void OnInfectedStandUpEvent() { Relay(InfectedStandUpEvent); }
    void OnSpittingEvent() { Relay(SpittingEvent); }
    void OnAttackHitEvent() { Relay(AttackHitEvent); }
    void OnWinEndEvent() { Relay(WinEndEvent); }
    void OnLoseEndEvent() { Relay(LoseEndEvent); }
    void OnGiveItemEndEvent() { Relay(GiveItemEndEvent); }
    void OnReceiveItemEndEvent() { Relay(ReceivingEndEvent); }
    void OnThrowEvent() { Relay(ThrowEvent); }
    void OnPunchHitEvent() { Relay(PunchHitEvent); }
    void OnStartSlapping() { Relay(StartSlapEvent); }
    void OnSlappingHit() { Relay(SlapHitEvent); }
    void OnEndSlapping() { Relay(EndSlapEvent); }
    void OnPickItemEvent() { Relay(PickItemEvent); }
    void OnWriteEndEvent() { Relay(WriteEndEvent); }
    void OnDeadEndEvent() { Relay(DeadEndEvent); }
    void OnCatchedEvent() { Relay(CatchedEvent); }
    void OnButtonPressedEvent() { Relay(PressedButtonEvent); }

    static void Describe(engine::TypeBuilder& t);

private:
    static void Relay(const engine::PersistentCalls& calls);
};

}  // namespace Characters
