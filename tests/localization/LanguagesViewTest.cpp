/*
 * Drives the languages screen through a UIManager: open the view, press a language button, let
 * frames run, then look at the view stack, the current language, the save store and a label
 * outside the view. The fixture loads English and dispatches the language change first, so the
 * tests start from the same state. Opening and closing take frames, so the tests settle before
 * they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "localization/AutoLoadLocalization.h"
#include "localization/LanguagesView.h"
#include "localization/LocalizationWorld.h"
#include "shell/persistence/SaveString.h"
#include "shell/view/UIManager.h"
#include "support/CapturedLog.h"

namespace {

// The game's own languages screen over the game's data.
struct LanguagesScreen : ::testing::Test {
    LocalizationWorld w{GAME_DATA_DIR};
    UIManager* ui = nullptr;
    engine::TextLabel* hudLabel = nullptr;  // a text elsewhere on screen that must follow the language

    LanguagesScreen() {
        engine::Node* root = w.world.PersistentScene()->CreateNode("UI");
        ui = root->AddComponent<UIManager>();
        for (const char* layer : {"Background", "Foreground", "Overlay"})
            ui->LayerTransforms.emplace_back(root->CreateChild(layer));
        // The label hangs under Background, outside the view pushed to FOREGROUND, so it is still
        // there to be read once that view has closed.
        engine::Node* hud = ui->LayerTransforms[0]->CreateChild("Next");
        hudLabel = hud->AddComponent<engine::TextLabel>();
        hud->AddComponent<AutoLoadLocalizationUGUI>()->String_ID = "UI_NEXT";
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(w.Load("EN", true));
        Events::EventListener::Instance()->DispatchLanguageChanged();  // as boot leaves the screens
    }
    // Stops after 100 frames if the manager never becomes ready, so a stuck transition fails a
    // check instead of hanging the run.
    void Settle() {
        for (int i = 0; i < 100 && !ui->IsReady(); ++i) w.Frames(1);
        w.Frames(2);
    }
    // The pushed view arrives through the callback, so it is read only after settling. The cast
    // gives null both when no view came and when it is of another type.
    LanguagesView* Open() {
        UIView* pushed = nullptr;
        ui->PushView("UI/Views/LanguagesView", UILayer::FOREGROUND, [&pushed](UIView* v) { pushed = v; });
        Settle();
        return dynamic_cast<LanguagesView*>(pushed);
    }
    // The nodes under Content are named after their language codes; an unknown code gives null.
    static CustomizeButton* ButtonOf(LanguagesView& view, const std::string& code) {
        engine::Node* node = view.Content->FindChild(code);
        return node ? node->GetComponent<CustomizeButton>() : nullptr;
    }
    static void Click(CustomizeButton& button) { button.GetNode()->GetComponent<engine::Button>()->Press(); }
};

}  // namespace

TEST_F(LanguagesScreen, ShowsOneButtonPerLanguageWithTheCurrentOneSelected) {
    CapturedLog log;
    LanguagesView* view = Open();
    ASSERT_NE(view, nullptr);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(log.lines.size(), 0u) << log.lines.front().second;
    const std::vector<std::string> codes = {"EN", "AR", "ZH", "FR", "DE", "JA", "KO", "PT", "RU", "ES", "VI"};
    ASSERT_EQ(view->Content->ChildCount(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        engine::Node* child = view->Content->Child(i);
        EXPECT_EQ(child->Name(), codes[i]);
        auto* button = child->GetComponent<CustomizeButton>();
        ASSERT_NE(button, nullptr);
        // Enabled marks the selected language here, not whether a press works: a later test clicks
        // JA while EN is selected, and the language changes.
        EXPECT_EQ(button->Enabled(), codes[i] == "EN");
        ASSERT_NE(button->ButtonIcon.Get(), nullptr);
        EXPECT_EQ(button->ButtonIcon->sprite.Get(), w.localization->languageData->infos[i].languageSprite.Get());
        EXPECT_EQ(button->CustomButton->sprite.Get(), button->statusColor[codes[i] == "EN" ? 0 : 1].Get());
    }
}

TEST_F(LanguagesScreen, ChoosingTheSelectedLanguageDoesNothing) {
    LanguagesView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(*ButtonOf(*view, "EN"));
    Settle();
    EXPECT_EQ(ui->ViewCount(UILayer::FOREGROUND), 1u);
    EXPECT_EQ(w.localization->CurrentLanguage(), "EN");
}

TEST_F(LanguagesScreen, ChoosingAnotherSavesItRefreshesTextsAndCloses) {
    LanguagesView* view = Open();
    ASSERT_NE(view, nullptr);
    // Checked before the click, so that the Japanese text below proves a refresh and not just a
    // first fill.
    EXPECT_EQ(hudLabel->text, "NEXT");
    Click(*ButtonOf(*view, "JA"));
    Settle();
    EXPECT_EQ(w.localization->CurrentLanguage(), "JA");
    EXPECT_EQ(w.saves.GetString(Tarvex::SDK::SaveString::LANGUAGE, ""), "JA");
    EXPECT_EQ(hudLabel->text, "次へ");
    EXPECT_NE(w.localization->CurrentLanguageInfo()->RegularFont.Get(), nullptr);
    EXPECT_EQ(ui->ViewCount(UILayer::FOREGROUND), 0u);
}
