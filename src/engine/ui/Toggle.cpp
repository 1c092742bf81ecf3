/*
 * Clicks, code and data operations all change the state through SetIsOn, which notifies the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    // Stored before the call, so a listener that reads isOn sees the new state, and one that sets
    // the same value again returns at once.
    isOn = value;
    onValueChanged.Invoke(isOn);
}

void Toggle::Flip() {
    if (CanAct()) SetIsOn(!isOn);
}

void Toggle::Describe(TypeBuilder& t) {
    ScreenControl::Describe(t);
    t.Field<&Toggle::isOn>("isOn")
        .Field<&Toggle::onValueChanged>("onValueChanged")
        .Operation<&Toggle::Flip>("Toggle")
        .Operation<&Toggle::SetIsOn>("SetIsOn");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Toggle, "Toggle")
