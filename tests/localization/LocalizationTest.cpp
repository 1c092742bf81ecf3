/*
 * Runs the localization service over a small fixture folder: choose a language, let its texts and
 * fonts load over a few frames, then read texts back by id. The current language, its table and
 * the saved code are shared state that a load changes, so the tests that load by code begin with a
 * forced load to fix their starting point. Later tests put components on nodes and check that they
 * follow the language, and the last one loads faulty language lists straight from the asset store.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/ui/TextLabel.h"
#include "localization/AutoLoadFont.h"
#include "localization/AutoLoadLocalization.h"
#include "localization/LocalizationWorld.h"
#include "shell/persistence/SaveString.h"
#include "support/CapturedLog.h"

namespace {

const std::string FIXTURE = std::string(GAME_TEST_DATA_DIR) + "/localization";

struct LocalizationTest : ::testing::Test {
    // Must stay above loc: members are initialized in the order they are declared, and loc is
    // bound to an object inside w.
    LocalizationWorld w{FIXTURE};
    Localization& loc = *w.localization;

    // The "-" tells a missing entry apart from any saved code.
    std::string Saved() const { return w.saves.GetString(Tarvex::SDK::SaveString::LANGUAGE, "-"); }
};

}  // namespace

TEST_F(LocalizationTest, InitializeTakesTheSavedLanguageElseTheDevicesElseEnglish) {
    struct Case {
        const char* saved;  // nullptr: nothing saved
        const char* device;
        const char* expected;
    } cases[] = {
        {nullptr, "German", "DE"},
        {nullptr, "ChineseTraditional", "EN"},  // ZH is not in this fixture's language list
        {nullptr, "Dutch", "EN"},
        {"DE", "Japanese", "DE"},
    };
    for (const Case& c : cases) {
        // One service and one store serve all rows. Without this the code saved by the row before
        // would win over the device's language.
        w.saves.Delete(Tarvex::SDK::SaveString::LANGUAGE);
        if (c.saved) w.saves.SetString(Tarvex::SDK::SaveString::LANGUAGE, c.saved);
        w.device.Script().systemLanguage = c.device;
        loc.Initialize();
        // Initialize only starts the load; the frames let it finish.
        w.Frames(3);
        EXPECT_EQ(loc.CurrentLanguage(), c.expected) << c.device;
        // The choice is saved even when it came from the device or the fallback: Dutch leaves EN
        // in the store.
        EXPECT_EQ(Saved(), c.expected);
        ASSERT_NE(loc.CurrentLanguageInfo(), nullptr);
        EXPECT_EQ(loc.CurrentLanguageInfo()->Name, c.expected);
    }
    // The last row ended on DE, so its table is the one in place.
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hallo");
}

TEST_F(LocalizationTest, LoadsTheFileOfTheLanguage) {
    CapturedLog log;
    ASSERT_TRUE(w.Load("EN", true));
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hello");
    EXPECT_EQ(Localization::GetTextWithID("TWO_LINES"), "first\nsecond");
    // An id without a text comes back as itself.
    EXPECT_EQ(Localization::GetTextWithID("NOT_AN_ID"), "NOT_AN_ID");
    // The English fixture has a line that cannot be read; it is logged and the rest still loads.
    EXPECT_TRUE(log.Contains("[Localization]broken line - "));
    EXPECT_TRUE(log.Contains("[Localization]Init language done"));

    ASSERT_TRUE(w.Load("DE"));
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hallo");
    EXPECT_EQ(Localization::GetTextWithID("TWO_LINES"), "TWO_LINES");  // the old table is gone
}

TEST_F(LocalizationTest, TheCurrentLanguageIsNotLoadedAgainUnlessForced) {
    ASSERT_TRUE(w.Load("DE", true));
    bool done = false;
    // Calls LoadLanguage itself, since w.Load runs three frames and would hide whether the
    // callback came at once.
    loc.LoadLanguage("DE", false, [&done] { done = true; });
    EXPECT_TRUE(done);  // at once, without a frame
}

TEST_F(LocalizationTest, AnUnknownCodeFallsBackToEnglish) {
    CapturedLog log;
    ASSERT_TRUE(w.Load("NL", true));
    EXPECT_TRUE(log.Contains("[Localization]Language NL has not supported yet"));
    EXPECT_EQ(loc.CurrentLanguage(), "EN");
    // The code that was really loaded is saved, not the NL that was asked for.
    EXPECT_EQ(Saved(), "EN");
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hello");
}

TEST_F(LocalizationTest, AMissingFileKeepsThePreviousTexts) {
    ASSERT_TRUE(w.Load("DE", true));
    // The load still counts as done and FR becomes current; only the table is left as DE filled
    // it.
    ASSERT_TRUE(w.Load("FR"));  // listed, but there is no FR.txt
    EXPECT_EQ(loc.CurrentLanguage(), "FR");
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hallo");
}

TEST_F(LocalizationTest, ArabicTextsComeReversedWithTheirPlaceholders) {
    ASSERT_TRUE(w.Load("AR", true));
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "{0} cba");
}

TEST_F(LocalizationTest, ABundleLanguageHasItsFontOnlyWhileCurrent) {
    ASSERT_TRUE(w.Load("EN", true));
    // This pointer and ja below are used across later loads: the entries stay where they are, and
    // only the font and material references in them change.
    const LanguageInfo* en = loc.CurrentLanguageInfo();
    ASSERT_TRUE(w.Load("JA"));
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "konnichiwa");
    const LanguageInfo* ja = loc.CurrentLanguageInfo();
    ASSERT_NE(ja->RegularFont.Get(), nullptr);
    Font* font = ja->RegularFont.Get();
    EXPECT_EQ(font->File(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_EQ(font->fallbackFonts.size(), 1u);
    EXPECT_EQ(font->fallbackFonts[0].Get(), en->RegularFont.Get());  // Latin letters in Japanese texts
    ASSERT_NE(ja->RegularMaterial.Get(), nullptr);
    EXPECT_FALSE(ja->RegularMaterial->outline);
    ASSERT_NE(ja->OutlineMaterial.Get(), nullptr);
    EXPECT_TRUE(ja->OutlineMaterial->outline);

    // A second reference, as a label would hold. It keeps the font alive after the language drops
    // its own, so the pointer comparisons below stay valid.
    engine::Ref<Font> taken = ja->RegularFont;
    ASSERT_TRUE(w.Load("EN"));
    EXPECT_EQ(ja->RegularFont.Get(), nullptr);
    EXPECT_EQ(ja->OutlineMaterial.Get(), nullptr);
    EXPECT_EQ(taken.Get(), font);  // a label that took the font keeps it

    ASSERT_TRUE(w.Load("JA"));
    EXPECT_EQ(ja->RegularFont.Get(), font);  // coming back takes the same font again
    // Still one: taking the same font up again must not append the English fallback a second time.
    EXPECT_EQ(font->fallbackFonts.size(), 1u);
}

TEST_F(LocalizationTest, ABundleWithoutTheFontStillLoadsTheTexts) {
    CapturedLog log;
    ASSERT_TRUE(w.Load("AR", true));
    EXPECT_TRUE(log.Contains("no font named \"nosuchfont\""));
    // A font that cannot be found leaves the reference null, so code that uses it has to allow for
    // that even after a successful load.
    EXPECT_EQ(loc.CurrentLanguageInfo()->RegularFont.Get(), nullptr);
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "{0} cba");
}

TEST_F(LocalizationTest, ANewerLoadSupersedesOneStillWaitingForItsBundle) {
    ASSERT_TRUE(w.Load("DE", true));
    // Counters rather than flags, so that a callback that ran twice would show as well.
    int jaDone = 0, enDone = 0;
    loc.LoadLanguage("JA", false, [&jaDone] { ++jaDone; });  // waits a frame for its bundle
    loc.LoadLanguage("EN", false, [&enDone] { ++enDone; });
    // Long enough for the JA load to get past its bundle. Having been replaced, it must neither
    // swap in its texts nor call back.
    w.Frames(4);
    EXPECT_EQ(loc.CurrentLanguage(), "EN");
    EXPECT_EQ(Localization::GetTextWithID("HELLO"), "Hello");
    EXPECT_EQ(jaDone, 0);
    EXPECT_EQ(enDone, 1);
}

TEST_F(LocalizationTest, TextAndFontFollowersRefreshOnEnableAndOnLanguageChange) {
    ASSERT_TRUE(w.Load("EN", true));
    engine::Node* node = w.app->CreateChild("Title");
    auto* label = node->AddComponent<engine::TextLabel>();
    auto* text = node->AddComponent<AutoLoadLocalizationUGUI>();
    text->String_ID = "HELLO";
    text->Refresh();  // without UpdateText: finds the label on its node
    EXPECT_EQ(label->text, "Hello");
    auto* font = node->AddComponent<AutoLoadFontUGUI>();
    font->IsOutlineText = true;
    font->fontSize = FONT_SIZE::LARGE;
    w.Frames(1);  // first frames subscribe them

    ASSERT_TRUE(w.Load("DE"));
    // Dispatched by hand once the load is done, so the followers read the new table and not the
    // old one.
    Events::EventListener::Instance()->DispatchLanguageChanged();
    EXPECT_EQ(label->text, "Hallo");
    // The component keeps the font it applied, which must be the one of the language now current.
    EXPECT_EQ(font->font.Get(), loc.CurrentLanguageInfo()->RegularFont.Get());
    EXPECT_TRUE(label->outline);
    EXPECT_EQ(label->outlineColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(label->fontSize, 64);  // DE's LargeFontSize

    engine::Destroy(node);
    // Lets the destruction finish before the dispatch. There is nothing to compare afterwards; the
    // test passes if no call reaches the destroyed components.
    w.Frames(1);
    Events::EventListener::Instance()->DispatchLanguageChanged();  // no follower left to call
}

TEST_F(LocalizationTest, ABlankTextLeavesTheLabelAlone) {
    ASSERT_TRUE(w.Load("FR", true));  // no file: an empty table, ids come back as themselves
    engine::Node* node = w.app->CreateChild("Label");
    auto* label = node->AddComponent<engine::TextLabel>();
    label->text = "designer's text";
    auto* text = node->AddComponent<AutoLoadLocalization>();
    // Set by hand here, where the test above left it empty and had the label found on the node.
    text->UpdateText = label;
    // With an empty table this id would come back as " " and overwrite the label, so only the rule
    // for blank ids keeps the text.
    text->String_ID = " ";
    text->Refresh();
    EXPECT_EQ(label->text, "designer's text");
}

TEST_F(LocalizationTest, CalculatorQuestionWritesNumbersTheSameUnderAnyLocale) {
    ASSERT_TRUE(w.Load("EN", true));
    engine::Node* node = w.app->CreateChild("Question");
    auto* label = node->AddComponent<engine::TextLabel>();
    auto* question = node->AddComponent<CalculatorQuestionLocalization>();
    question->String_ID = "QUESTION";
    // Needs a fraction to show the difference: a German locale would print 2,5.
    question->result = 2.5f;
    question->steps = 3;
    // A comma locale where the machine has one; the text must not follow it.
    const bool commaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    question->Refresh();
    // The locale belongs to the whole process, so it is put back before the check and before later
    // tests run.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(label->text, "2.5 + 3 = ?") << (commaLocale ? "under a comma locale" : "in the C locale");
}

TEST_F(LocalizationTest, ABadLanguageListNamesTheFileAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"Localizations/BadField", "Localizations/BadField.json: infos[0].Colour: unknown field"},
        {"Localizations/BadSize", "Localizations/BadSize.json: infos[0].MediumFontSize: expected a whole number"},
        {"Localizations/BadFont", "Localizations/BadFont.json: infos[0].RegularFont: Fonts/Missing.json: file: no font file"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_EQ(w.store->Load<LanguageData>(path, &error), nullptr);
        // Looks for the message inside the error, which may say more around it. In the font row
        // the path runs from the list through the field to the font file, so the faulty file can
        // be found from the list.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
