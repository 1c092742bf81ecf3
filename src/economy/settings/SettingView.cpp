/*
 * Shows the sound and language settings and passes each switch press to the sound system. OnLoaded
 * fills the widgets and subscribes to language changes, which only mark the view dirty;
 * OnLateUpdate then swaps the flag. Presses on the two switches also feed the Morse key, which
 * OnUpdate advances and which enables debug mode on a match. The singletons are tested for null
 * before use, so a missing one skips just its own part.
 */
#include "economy/settings/SettingView.h"

#include "audio/SoundSystem.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "localization/EventListener.h"
#include "localization/LanguageText.h"
#include "localization/Localization.h"
#include "platform/device/Device.h"
#include "services/config/GameInfo.h"
#include "services/xpromo/CrossPromo.h"
#include "services/xpromo/CrossPromoButton.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/Logger.h"
#include "shell/view/UIManager.h"

void SettingView::OnLoaded() {
    UIView::OnLoaded();
    isDirty = true;
    // The handle doubles as the mark of being subscribed: zero means none, so a second load
    // without an unload does not subscribe twice.
    if (Events::EventListener* languages = Events::EventListener::Instance(); languages && !languageSubscription)
        languageSubscription = languages->Subscribe([this] { UpdateLanguage(); });
    // Signals left from an earlier showing must not become the start of a new letter.
    morse.Reset();
    if (const SoundSystem* sound = SoundSystem::Instance()) {
        ShowSwitch(musicButton, sound->IsMusicEnable());
        ShowSwitch(sfxButton, sound->IsSFXEnable());
    }
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) promo->UpdateButton(crossPromoButton.Get(), false);
    if (engine::TextLabel* info = debugInfo.Get()) {
        // Without a GameInfo service both places are filled with "?", giving "v?(?)".
        const Tarvex::GameInfo* game = GetWorld()->Service<Tarvex::GameInfo>();
        info->SetText(LanguageText::Format(VERSION_FORMAT, {game ? game->buildVersion : "?", game ? game->buildNumber : "?"}));
    }
}

void SettingView::OnUnloaded() {
    // The callback captures this view, so it is taken off before the view goes. The zeroed handle
    // lets the next OnLoaded subscribe again.
    if (Events::EventListener* languages = Events::EventListener::Instance(); languages && languageSubscription)
        languages->Unsubscribe(languageSubscription);
    languageSubscription = 0;
    UIView::OnUnloaded();
}

// Tick stands first in the condition, so an open letter ages even without an application. The code
// is then empty and matches nothing, and past the test app is known to be set.
void SettingView::OnUpdate() {
    GameApplication* app = GameApplication::Instance();
    // Real time: the gesture is the player's, whatever the game's time does meanwhile.
    if (!morse.Tick(Time().unscaledDeltaTime, app ? app->GetDebugCode() : std::string_view()) || !app) return;
    app->EnableDebugMode();
    if (engine::TextLabel* info = debugInfo.Get()) info->SetText(CHEAT_ACTIVATED);
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(ExSoundIDs::SFX_LEVEL_COMPLETED);
}

// Several language changes before this point cost a single swap of the sprite.
void SettingView::OnLateUpdate() {
    if (!isDirty) return;
    isDirty = false;
    const Localization* localization = Localization::Instance();
    const LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr;
    if (engine::Image* flag = languageImage.Get(); flag && info) flag->sprite = info->languageSprite;
}

void SettingView::ShowSwitch(const engine::Ref<engine::Image>& button, bool on) {
    engine::Image* image = button.Get();
    // A sprite list too short for the index leaves the image as it was.
    const size_t index = on ? ACTIVE : DEACTIVE;
    if (image && index < sprites.size()) image->sprite = sprites[index];
}

void SettingView::PlayAccept() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(ExSoundIDs::UI_ACCEPT);
}

void SettingView::OnMusicButtonPressed() {
    // The signal is given before the sound system is looked for, and whichever way the switch
    // goes: only the press counts.
    morse.AddSignal(true);
    if (SoundSystem* sound = SoundSystem::Instance()) {
        sound->OnEnableMusic(!sound->IsMusicEnable());
        sound->SaveSetting();
        ShowSwitch(musicButton, sound->IsMusicEnable());
    }
    PlayAccept();
}

void SettingView::OnSFXButtonPressed() {
    morse.AddSignal(false);
    if (SoundSystem* sound = SoundSystem::Instance()) {
        // Worked out once, before OnEnableSFX changes the answer. Ambience has no switch of its
        // own here and takes the same value as the effects.
        const bool enable = !sound->IsSFXEnable();
        sound->OnEnableSFX(enable);
        sound->OnEnableAmb(enable);
        sound->SaveSetting();
        ShowSwitch(sfxButton, enable);
    }
    PlayAccept();
}

void SettingView::OnChatWithUsPressed() {
    PlayAccept();
    const Tarvex::GameInfo* game = GetWorld()->Service<Tarvex::GameInfo>();
    platform::Device* device = platform::Device::Of(GetWorld());
    if (!game || game->communityURL.empty() || !device) {
        Tarvex::Logger::Error("SettingView: no community page to open (GameInfo communityURL)");
        return;
    }
    device->OpenUrl(game->communityURL);
}

void SettingView::OnLanguageButtonPressed() {
    PlayAccept();
    if (UIManager* ui = UIManager::Instance()) ui->PushView(LANGUAGES_VIEW, UILayer::FOREGROUND);
}

// The Morse key, the dirty mark and the subscription are run-time state and are not registered.
void SettingView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&SettingView::musicButton>("musicButton")
        .Field<&SettingView::sfxButton>("sfxButton")
        .Field<&SettingView::sprites>("sprites")
        .Field<&SettingView::crossPromoButton>("crossPromoButton")
        .Field<&SettingView::languageImage>("languageImage")
        .Field<&SettingView::debugInfo>("debugInfo")
        .Operation<&SettingView::OnMusicButtonPressed>("OnMusicButtonPressed")
        .Operation<&SettingView::OnSFXButtonPressed>("OnSFXButtonPressed")
        .Operation<&SettingView::OnChatWithUsPressed>("OnChatWithUsPressed")
        .Operation<&SettingView::OnLanguageButtonPressed>("OnLanguageButtonPressed")
        .Operation<&SettingView::UpdateLanguage>("UpdateLanguage");
}

ENGINE_REGISTER_COMPONENT(SettingView, "SettingView")
