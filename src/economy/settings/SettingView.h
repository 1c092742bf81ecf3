#pragma once
// The settings screen ("UI/Views/SettingView", foreground layer; opened from the results screen):
// the music and sound switches, the language (its flag; a press opens the languages screen), the
// publisher's community page, a cross-promotion slot and the build version.
//
// The two switches double as a Morse key (MorseKey) that turns debug mode on when they spell the
// configuration's debug code; the version line then says "Cheat Activated".
//
// A switch is stored at once (the sound system's setting goes to the save store, which the frame
// loop writes within a quarter second), so a setting survives a crash right after it.
#include <string>
#include <vector>

#include "economy/settings/MorseKey.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "shell/view/UIView.h"

namespace Tarvex {
class CrossPromoButton;
}

class SettingView : public UIView {
public:
    static constexpr int ACTIVE = 0, DEACTIVE = 1;  // indices into sprites
    static constexpr const char* LANGUAGES_VIEW = "UI/Views/LanguagesView";
    static constexpr const char* VERSION_FORMAT = "v{0}({1})";
    static constexpr const char* CHEAT_ACTIVATED = "Cheat Activated";

    // --- scene data
    engine::Ref<engine::Image> musicButton, sfxButton;
    std::vector<engine::Ref<engine::Sprite>> sprites;  // [ACTIVE] switch on, [DEACTIVE] switch off
    engine::Ref<Tarvex::CrossPromoButton> crossPromoButton;
    engine::Ref<engine::Image> languageImage;  // the current language's flag
    engine::Ref<engine::TextLabel> debugInfo;  // the build version, or the debug confirmation

    // --- state
    MorseKey morse;
    bool isDirty = false;  // the flag must be shown anew

    void OnMusicButtonPressed();
    void OnSFXButtonPressed();
    void OnChatWithUsPressed();
    void OnLanguageButtonPressed();
    void UpdateLanguage() { isDirty = true; }

    void OnLoaded() override;
    void OnUnloaded() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    static void Describe(engine::TypeBuilder& t);

private:
    void ShowSwitch(const engine::Ref<engine::Image>& button, bool on);
    void PlayAccept();

    uint32_t languageSubscription = 0;
};
