#pragma once
// The texts and fonts of the current language. Every text shown to the player is looked up here by
// its text id (GetTextWithID); the table is shared by the class and read from
// "Localizations/<code>.txt" in the read-only data folder when a language is loaded.
//
// A scene singleton of the application scene. Boot calls Initialize() once; from then on only the
// languages screen changes the language. The choice is kept in the save store under "LANGUAGE".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "localization/LanguageData.h"
#include "localization/LanguageText.h"
#include "shell/singleton/Singletons.h"

namespace Tarvex {
class AssetBundle;
}
namespace engine {
class TypeBuilder;
}

class Localization : public Tarvex::Utilities::SingletonComponent<Localization> {
public:
    engine::Ref<LanguageData> languageData;

    // The text of `id` in the current language of the instance, `id` itself when there is none (also
    // before the first language file was read, and without an instance). Arabic texts come reversed
    // for display, placeholders intact.
    static std::string GetTextWithID(const std::string& id);

    // The saved language, or the device's when none was saved, loaded now; callbackDone (may be
    // empty) runs once its texts are in place.
    void Initialize(std::function<void()> callbackDone = nullptr);
    // Switches to `language` ("EN" when it has no entry in languageData, after logging why);
    // callbackDone (may be empty) runs once the new texts are in place, at the end of a frame, or at
    // once when the language is already the current one and forceLoad is false. A newer call
    // supersedes a load still under way: the older one then neither changes anything nor calls back.
    void LoadLanguage(const std::string& language, bool forceLoad, std::function<void()> callbackDone);
    // Forgets the current font bundle and the font and materials taken from it (font-bundle
    // languages only). Labels that took the font keep it.
    void CleanCurrentLanguage();

    const std::string& CurrentLanguage() const { return curLanguage; }
    // The entry of the current language; null before the first load.
    const LanguageInfo* CurrentLanguageInfo() const;

    // The code of the language of the world's device: "AR", "ZH" (any Chinese), "FR", "DE", "JA",
    // "KO", "PT", "RU", "ES", "VI", otherwise "EN" (also without a device). The device answers an
    // English name ("German", "ChineseTraditional") or a locale tag ("de_DE.UTF-8", "zh-Hant").
    std::string GetSystemLanguage() const;
    // The code for a language name or locale tag as above (letter case does not matter).
    static std::string LanguageCodeOf(std::string_view systemLanguage);
    // The languages whose font comes from a font bundle: "JA", "ZH", "KO", "RU", "AR".
    static bool IsFontBundleLanguage(std::string_view code);

    void OnDestroy() override;
    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task LoadLanguageFiles(std::string code, unsigned ticket, std::function<void()> callbackDone);
    void TakeFontFromBundle(const std::shared_ptr<Tarvex::AssetBundle>& bundle, LanguageInfo& info);
    void ReadTexts(const std::string& code, const std::string& fileText);
    LanguageInfo* FindInfo(const std::string& code) const;

    std::string curLanguage;
    LanguageText::Table contents;  // the current language's texts by id
    std::shared_ptr<Tarvex::AssetBundle> fontBundle;
    unsigned loadTicket = 0;  // counts LoadLanguage calls; a load task whose ticket is old stops
};
