#pragma once
// A button: a click invokes onClick.
#include "engine/data/PersistentCalls.h"
#include "engine/ui/ScreenControl.h"

namespace engine {

class Button : public ScreenControl {
public:
    PersistentCalls onClick;  // invoked with no argument

    // Invokes onClick while the button is active and interactable; otherwise does nothing.
    void Press();
    void Click() override { Press(); }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
