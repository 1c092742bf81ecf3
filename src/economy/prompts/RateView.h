#pragma once
// The rating prompt ("UI/Views/RateView", overlay layer), which the level sequence shows once, when
// the played levels reach the configuration's review level. Rating sends the player to the game's
// store page; either answer closes it, and it never comes again (the level sequence remembers it).
#include "shell/view/UIView.h"

class RateView : public UIView {
public:
    void OnRatingButtonPressed();
    static void Describe(engine::TypeBuilder& t);
};
