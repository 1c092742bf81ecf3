// The settings screen's Morse key: the gesture alone, then through the screen from data/UI/Views.
#include <gtest/gtest.h>

#include <string>

#include "PayoutRig.h"
#include "economy/settings/MorseKey.h"
#include "economy/settings/SettingView.h"
#include "audio/SoundSystem.h"
#include "economy/results/ResultView.h"
#include "localization/LanguagesView.h"
#include "platform/console/Console.h"
#include "shell/GameRig.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"
#include "shell/view/UIManager.h"

namespace {

// Plays a gesture on the key: '.' a dot, '-' a dash, ' ' a pause that ends the letter; the signals
// of a letter come 0.1 s apart. Returns whether the code was completed on some tick.
bool Key(MorseKey& key, const std::string& gesture, const std::string& code, float pause = 1.05f) {
    bool matched = false;
    for (char c : gesture) {
        if (c == ' ') {
            for (float t = 0; t < pause; t += 0.05f) matched |= key.Tick(0.05f, code);
            continue;
        }
        key.AddSignal(c == '-');
        matched |= key.Tick(0.1f, code);
    }
    return matched;
}

}  // namespace

TEST(MorseKey, ALetterEndsAfterASecondAndTheWordMustFollowTheCode) {
    MorseKey key;
    Key(key, "..- ", "uv");
    EXPECT_EQ(key.Word(), "u") << "two dots and a dash, then a pause";
    EXPECT_EQ(key.Letter(), "");
    EXPECT_TRUE(Key(key, "...- ", "uv"));
    EXPECT_EQ(key.Word(), "") << "a completed code clears the word";

    struct Case {
        const char* gesture;
        const char* code;
        bool matches;
    } cases[] = {
        {"... --- ... ", "sos", true},
        {"... --- ... ", "SOS", true},              // the code's case does not matter
        {"... --- ... ", "", false},                // an empty code never matches
        {"... --- ..- ", "sos", false},             // a wrong last letter
        {"...--- ... ", "sos", false},              // no pause: six signals clear letter and word
        {"..-.-. ... --- ... ", "sos", true},       // ...and the word starts again after them
        {"-----. ... --- ... ", "sos", true},       // six signals that are no letter either
        {"......- ... ", "s", true},                // seven: the seventh begins a new letter
        {".---- ..--- ", "12", true},               // digits
    };
    for (const Case& c : cases) {
        MorseKey fresh;
        EXPECT_EQ(Key(fresh, c.gesture, c.code), c.matches) << "\"" << c.gesture << "\" for \"" << c.code << "\"";
    }
    MorseKey slow;
    EXPECT_FALSE(Key(slow, "... --- ... ", "sos", 0.5f)) << "letters without a second's pause run together";
    EXPECT_EQ(MorseKey::CodeMap().size(), 36u);
    EXPECT_EQ(MorseKey::CodeMap().at("1100"), 'z');
    EXPECT_EQ(MorseKey::CodeMap().at("11111"), '0');
}

TEST(Settings, TheSwitchesSpellingTheDebugCodeTurnDebugModeOn) {
    PayoutRig rig;
    auto* view = rig.Push<SettingView>("UI/Views/SettingView");
    ASSERT_NE(view, nullptr);
    rig.app->SetDebugCode("sos");
    // Sound is the dot, music the dash; each press also flips its switch.
    auto press = [&](const std::string& gesture, double pause) {
        for (char c : gesture) {
            if (c == '.') view->OnSFXButtonPressed();
            if (c == '-') view->OnMusicButtonPressed();
            rig.Frames(3);
        }
        rig.Seconds(pause);
    };
    press("...", 1.2);
    press("---", 0.4);  // too soon: the next letter joins this one
    press("...", 1.2);
    EXPECT_FALSE(rig.app->IsDebugMode());
    EXPECT_NE(view->debugInfo->text, SettingView::CHEAT_ACTIVATED);
    EXPECT_EQ(rig.app->terminal.Get(), nullptr);

    for (const char* letter : {"...", "---", "..."}) press(letter, 1.2);
    EXPECT_TRUE(rig.app->IsDebugMode());
    EXPECT_EQ(view->debugInfo->text, SettingView::CHEAT_ACTIVATED);
    EXPECT_NE(rig.app->terminal.Get(), nullptr) << "debug mode brings the console";
}

TEST(Settings, TheSwitchesAreStoredAtOnceAndTheLanguageButtonOpensTheLanguages) {
    GameRig rig;
    ASSERT_TRUE(rig.UntilLevelBegun(1));
    UIManager* ui = UIManager::Instance();
    ui->PushView(ResultView::SETTING_VIEW, UILayer::FOREGROUND);
    SettingView* view = nullptr;
    ASSERT_TRUE(rig.Until([&] { return (view = ui->GetActiveView<SettingView>(UILayer::FOREGROUND)) != nullptr; }, 5));
    EXPECT_EQ(view->debugInfo->text, "v0.1.0(1)") << "the installed build";
    SoundSystem& sound = *SoundSystem::Instance();
    ASSERT_TRUE(sound.IsMusicEnable() && sound.IsSFXEnable());
    const std::string stored = Tarvex::OfflineData(&rig.world).GetString(Tarvex::SDK::SaveString::AUDIO_SETTING);

    view->OnMusicButtonPressed();
    view->OnSFXButtonPressed();
    EXPECT_FALSE(sound.IsMusicEnable());
    EXPECT_FALSE(sound.IsSFXEnable());
    EXPECT_EQ(view->musicButton->sprite.Get(), view->sprites[SettingView::DEACTIVE].Get());
    EXPECT_NE(Tarvex::OfflineData(&rig.world).GetString(Tarvex::SDK::SaveString::AUDIO_SETTING), stored)
        << "stored without waiting for the application's pause";
    view->OnMusicButtonPressed();
    EXPECT_TRUE(sound.IsMusicEnable());
    EXPECT_EQ(view->musicButton->sprite.Get(), view->sprites[SettingView::ACTIVE].Get());

    view->OnLanguageButtonPressed();
    EXPECT_TRUE(rig.Until([&] { return ui->GetActiveView<LanguagesView>(UILayer::FOREGROUND) != nullptr; }, 5));
}
