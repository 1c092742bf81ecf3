#pragma once
// The update prompt ("UI/Views/UpdateView", foreground layer), shown by the level host when the
// publisher's server reports a newer build: it covers the screen, sends the player to the game's
// store page, and holds a cross-promotion slot. "Later" closes it; the host paused the level under
// it and resumes it then.
#include "shell/view/UIView.h"

namespace Tarvex {
class CrossPromoButton;
}

class UpdateView : public UIView {
public:
    engine::Ref<Tarvex::CrossPromoButton> crossPromoButton;

    void OnLoaded() override;
    void OnUpdateButtonPressed();
    static void Describe(engine::TypeBuilder& t);
};
