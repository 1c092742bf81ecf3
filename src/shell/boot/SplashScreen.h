#pragma once
// The splash shown while the game boots, on the overlay layer. It fades the logo in, plays the brand
// sound, and when the boot removes it waits for the sound to end and fades everything out. The
// player cannot close it.
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Task.h"
#include "engine/ui/OpacityGroup.h"
#include "shell/view/UIView.h"

class SplashScreen : public UIView {
public:
    static constexpr float BRAND_DELAY = 0.1f;  // seconds after the fade-in began

    // --- scene data: the parts that fade, each through its own opacity group
    engine::Ref<engine::OpacityGroup> logo;
    engine::Ref<engine::OpacityGroup> background;
    engine::Ref<engine::OpacityGroup> sublogo;  // may be unset
    float fadingTime = 1.0f;                   // seconds of real time

    engine::Ref<engine::AudioPlayer> sonicBrand;  // the player of the brand sound

    void OnLoaded() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void OnClose() override {}

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task ShowAnimation();
    engine::Task HideAnimation();
    void Fade(const engine::Ref<engine::OpacityGroup>& part, float from, float to);
};
