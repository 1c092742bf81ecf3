#pragma once
// An on/off switch (sound, music, vibration): a click flips it.
#include "engine/data/PersistentCalls.h"
#include "engine/ui/ScreenControl.h"

namespace engine {

class Toggle : public ScreenControl {
public:
    bool isOn = false;
    PersistentCalls onValueChanged;  // invoked with the new isOn (bool) after every change

    // Sets the state from code or data (a settings view showing the saved choice), interactable or
    // not; notifies only when the state changes.
    void SetIsOn(bool value);
    // The player's flip (operation "Toggle"): only while the toggle is active and interactable.
    void Flip();
    void Click() override { Flip(); }

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
