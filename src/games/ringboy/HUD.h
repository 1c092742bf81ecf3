#pragma once
// The stealth level's own overlay, the view "UI/HUD/RingBoy": a ring icon, grey until the ring is taken.
#include "engine/core/Object.h"
#include "shell/view/UIView.h"

namespace engine {
class TypeBuilder;
}

namespace RingBoyGame {

class HUD : public UIView {
public:
    // --- the template's data
    engine::Ref<engine::Node> Content;        // everything the HUD shows
    engine::Ref<engine::Node> deactiveGroup;  // the ring icon before it is taken
    engine::Ref<engine::Node> activeGroup;    // and after

    // Shows or hides Content (only when that changes it).
    void SetVisibility(bool visibility);
    void ActiveRing();
    void DeactiveRing();

    static void Describe(engine::TypeBuilder& t);

private:
    void ShowRing(bool taken);
};

}  // namespace RingBoyGame
