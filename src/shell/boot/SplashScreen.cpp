/*
 * Runs the splash's show and hide animations as coroutine tasks over tweens in real time. Both
 * raise isInMenuTransision before their task starts and lower it at the end, so the flag spans the
 * whole fade. The show task leaves the brand sound's player in sonicBrand, and the hide task waits
 * on it.
 */
#include "shell/boot/SplashScreen.h"

#include "audio/SoundSystem.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void SplashScreen::OnLoaded() {
    UIView::OnLoaded();
    for (const auto* part : {&logo, &sublogo})
        if (engine::OpacityGroup* group = part->Get()) group->SetAlpha(0);
}

void SplashScreen::PlayShowAnimation() {
    isInMenuTransision = true;
    StartTask(ShowAnimation());
}

void SplashScreen::PlayHideAnimation() {
    isInMenuTransision = true;
    StartTask(HideAnimation());
}

void SplashScreen::Fade(const engine::Ref<engine::OpacityGroup>& part, float from, float to) {
    engine::OpacityGroup* group = part.Get();
    if (!group) return;
    // The tween keeps the ref, not the pointer, and resolves it at each step, so a group that goes
    // away during the fade is skipped.
    engine::Tween::Value(group->GetNode(), from, to, fadingTime, [part](float alpha) {
        if (engine::OpacityGroup* g = part.Get()) g->SetAlpha(alpha);
    }).SetUnscaledTime();
}

engine::Task SplashScreen::ShowAnimation() {
    Fade(logo, 0, 1);
    Fade(sublogo, 0, 1);
    co_await engine::RealSeconds(BRAND_DELAY);
    if (SoundSystem* sound = SoundSystem::Instance()) sonicBrand = sound->PlaySFX(SoundIDs::SFX_SONIC_BRAND);
    // The two waits add up to the fade: with fadingTime 1.0 and BRAND_DELAY 0.1 they last 0.1 s
    // and 0.9 s.
    co_await engine::RealSeconds(fadingTime - BRAND_DELAY);
    isInMenuTransision = false;
}

engine::Task SplashScreen::HideAnimation() {
    engine::AudioPlayer* brand = sonicBrand.Get();
    while (brand && brand->IsPlaying()) {
        co_await engine::NextFrame();
        // Resolved again after each frame, as the player may be gone when the task resumes.
        brand = sonicBrand.Get();
    }
    // Starting from the present alpha keeps a half-shown part from jumping.
    for (const auto* part : {&background, &logo, &sublogo}) Fade(*part, part->Get() ? part->Get()->alpha : 0, 0);
    co_await engine::RealSeconds(fadingTime);
    isInMenuTransision = false;
}

void SplashScreen::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&SplashScreen::logo>("logo")
        .Field<&SplashScreen::background>("background")
        .Field<&SplashScreen::sublogo>("sublogo")
        .Field<&SplashScreen::fadingTime>("fadingTime");
}

ENGINE_REGISTER_COMPONENT(SplashScreen, "SplashScreen")
