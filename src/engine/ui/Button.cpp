/*
 * Runs onClick for a click or the data operation "Press", provided the control may act at that
 * moment.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void Button::Press() {
    if (CanAct()) onClick.Invoke();
}

void Button::Describe(TypeBuilder& t) {
    ScreenControl::Describe(t);
    t.Field<&Button::onClick>("onClick").Operation<&Button::Press>("Press");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Button, "Button")
