/*
 * Passes each animation event on to the list of calls wired to it. An On method, called by name,
 * hands its PersistentCalls field to Relay, which invokes the list. No state is kept between
 * events, so they can repeat or arrive in any order. Describe registers both halves: the fields,
 * which hold the calls, and the operations, which the animation events name.
 */
#include "framework/characters/HumanAnimationCatcher.h"

#include "engine/data/TypeRegistry.h"

namespace Characters {

// Static, because the list to invoke comes in as the argument; every On method goes through here,
// so a change applies to all events.
void HumanAnimationCatcher::Relay(const engine::PersistentCalls& calls) {
    // Most models wire only a few of their events.
    if (!calls.Empty()) calls.Invoke();
}

void HumanAnimationCatcher::Describe(engine::TypeBuilder& t) {
    using C = HumanAnimationCatcher;
    // A new event needs its field, its On method and an entry for each here. The pairs do not all
    // share a name: OnReceiveItemEndEvent relays ReceivingEndEvent, OnStartSlapping relays
    // StartSlapEvent and OnButtonPressedEvent relays PressedButtonEvent.
    t.Field<&C::InfectedStandUpEvent>("InfectedStandUpEvent")
        .Field<&C::SpittingEvent>("SpittingEvent")
        .Field<&C::AttackHitEvent>("AttackHitEvent")
        .Field<&C::WinEndEvent>("WinEndEvent")
        .Field<&C::LoseEndEvent>("LoseEndEvent")
        .Field<&C::GiveItemEndEvent>("GiveItemEndEvent")
        .Field<&C::ReceivingEndEvent>("ReceivingEndEvent")
        .Field<&C::ThrowEvent>("ThrowEvent")
        .Field<&C::PunchHitEvent>("PunchHitEvent")
        .Field<&C::StartSlapEvent>("StartSlapEvent")
        .Field<&C::SlapHitEvent>("SlapHitEvent")
        .Field<&C::EndSlapEvent>("EndSlapEvent")
        .Field<&C::PickItemEvent>("PickItemEvent")
        .Field<&C::WriteEndEvent>("WriteEndEvent")
        .Field<&C::DeadEndEvent>("DeadEndEvent")
        .Field<&C::CatchedEvent>("CatchedEvent")
        .Field<&C::PressedButtonEvent>("PressedButtonEvent")
        .Operation<&C::OnInfectedStandUpEvent>("OnInfectedStandUpEvent")
        .Operation<&C::OnSpittingEvent>("OnSpittingEvent")
        .Operation<&C::OnAttackHitEvent>("OnAttackHitEvent")
        .Operation<&C::OnWinEndEvent>("OnWinEndEvent")
        .Operation<&C::OnLoseEndEvent>("OnLoseEndEvent")
        .Operation<&C::OnGiveItemEndEvent>("OnGiveItemEndEvent")
        .Operation<&C::OnReceiveItemEndEvent>("OnReceiveItemEndEvent")
        .Operation<&C::OnThrowEvent>("OnThrowEvent")
        .Operation<&C::OnPunchHitEvent>("OnPunchHitEvent")
        .Operation<&C::OnStartSlapping>("OnStartSlapping")
        .Operation<&C::OnSlappingHit>("OnSlappingHit")
        .Operation<&C::OnEndSlapping>("OnEndSlapping")
        .Operation<&C::OnPickItemEvent>("OnPickItemEvent")
        .Operation<&C::OnWriteEndEvent>("OnWriteEndEvent")
        .Operation<&C::OnDeadEndEvent>("OnDeadEndEvent")
        .Operation<&C::OnCatchedEvent>("OnCatchedEvent")
        .Operation<&C::OnButtonPressedEvent>("OnButtonPressedEvent");
}

}  // namespace Characters

ENGINE_REGISTER_COMPONENT(Characters::HumanAnimationCatcher, "HumanAnimationCatcher")
