/*
 * Chooses the language at start, switches it on request and answers lookups from the table of
 * texts. LoadLanguage does the immediate part: it lets go of the old fonts, settles the code and
 * saves it. A task then fetches the font bundle, where the language has one, and the text file,
 * and calls back last. The task compares its ticket after each wait, so a superseded load stops
 * before it writes any shared field. Until ReadTexts replaces the table, lookups are answered from
 * the previous one.
 */
#include "localization/Localization.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/core/AsciiCase.h"
#include "engine/data/TypeRegistry.h"
#include "localization/LanguageText.h"
#include "platform/device/Device.h"
#include "shell/frametasks/StreamingAssets.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"
#include "shell/persistence/SaveString.h"

namespace {

constexpr const char* TAG = "[Localization]";
constexpr const char* FALLBACK_LANGUAGE = "EN";

}  // namespace

std::string Localization::GetTextWithID(const std::string& id) {
    const Localization* self = Instance();
    if (!self) return id;
    const auto found = self->contents.find(id);
    if (found == self->contents.end()) return id;
    // The table keeps the text in file order; the reversal is made on the returned copy at each
    // lookup.
    if (self->curLanguage == "AR") return LanguageText::ReverseForDisplay(found->second);
    return found->second;
}

void Localization::Initialize(std::function<void()> callbackDone) {
    const Tarvex::OfflineData saves(GetWorld());
    curLanguage = saves.ContainsKey(Tarvex::SDK::SaveString::LANGUAGE)
                      ? saves.GetString(Tarvex::SDK::SaveString::LANGUAGE)
                      : GetSystemLanguage();
    // The load has to be forced: curLanguage already equals the argument, so without the flag
    // LoadLanguage would call back at once with no text read.
    LoadLanguage(curLanguage, true, std::move(callbackDone));
}

void Localization::LoadLanguage(const std::string& language, bool forceLoad, std::function<void()> callbackDone) {
    if (language == curLanguage && !forceLoad) {
        if (callbackDone) callbackDone();
        return;
    }
    // Must come before curLanguage changes, because the entry to clear is found through it.
    CleanCurrentLanguage();
    // A copy is needed: Initialize passes curLanguage itself by reference, and the code may be
    // swapped for the fallback below.
    std::string code = language;
    std::string error;
    if (!FindInfo(code)) {
        // FindInfo drops the reason for a failure, so the lookup is repeated just to obtain the
        // message.
        if (languageData) languageData->GetLanguageInfo(code, &error);
        else error = "Language " + code + " has not supported yet";
        Tarvex::Logger::Error(error, TAG);
        code = FALLBACK_LANGUAGE;
    }
    curLanguage = code;
    // The settled code is saved, not the requested one: asking for an unlisted "XX" stores "EN",
    // and the next start begins with "EN".
    Tarvex::OfflineData(GetWorld()).SetString(Tarvex::SDK::SaveString::LANGUAGE, code);
    StartTask(LoadLanguageFiles(code, ++loadTicket, std::move(callbackDone)));
}

void Localization::CleanCurrentLanguage() {
    // Other languages have their font and materials from the data asset. No load sets those again,
    // so clearing them here would lose them.
    if (!IsFontBundleLanguage(curLanguage)) return;
    fontBundle.reset();
    if (LanguageInfo* info = FindInfo(curLanguage)) {
        info->RegularFont = nullptr;
        info->RegularMaterial = nullptr;
        info->OutlineMaterial = nullptr;
    }
}

const LanguageInfo* Localization::CurrentLanguageInfo() const { return FindInfo(curLanguage); }

LanguageInfo* Localization::FindInfo(const std::string& code) const {
    return languageData ? languageData->GetLanguageInfo(code) : nullptr;
}

// The code and the callback are taken by value because the task goes on after the caller's
// arguments are gone. The entry pointer is used again after the first wait, so languageData's list
// must not be rebuilt while a load is under way.
engine::Task Localization::LoadLanguageFiles(std::string code, unsigned ticket, std::function<void()> callbackDone) {
    LanguageInfo* info = FindInfo(code);
    if (info && IsFontBundleLanguage(code)) {
        std::shared_ptr<Tarvex::AssetBundle> arrived;
        co_await Tarvex::Utils::GetStreamingAssetBundle(
            GetWorld(), info->bundlePath, [&arrived](std::shared_ptr<Tarvex::AssetBundle> bundle) { arrived = std::move(bundle); });
        if (ticket != loadTicket) co_return;
        // When no bundle arrives the font step is skipped, but the texts are still read and the
        // callback still runs.
        fontBundle = arrived;
        if (arrived) TakeFontFromBundle(arrived, *info);
    }
    std::string fileText;
    co_await Tarvex::Utils::GetStreamingAssetText(GetWorld(), "Localizations/" + code + ".txt",
                                                  [&fileText](const std::string& text) { fileText = text; });
    if (ticket != loadTicket) co_return;
    ReadTexts(code, fileText);
    co_await engine::EndOfFrame();
    if (ticket != loadTicket) co_return;
    if (callbackDone) callbackDone();
}

void Localization::TakeFontFromBundle(const std::shared_ptr<Tarvex::AssetBundle>& bundle, LanguageInfo& info) {
    engine::AssetStore* store = GetWorld()->GetSystem<engine::AssetStore>();
    if (!store) {
        Tarvex::Logger::Error("no asset store to keep the fonts of " + bundle->Path(), TAG);
        return;
    }
    // The store keeps what a bundle gave for the rest of the run, under the bundle's path and the
    // entry's name, so coming back to the language takes the same objects again.
    auto material = [&](const std::string& name) -> FontMaterial* {
        const std::string key = info.bundlePath + "#" + name;
        // An object of another type under this key counts as not found, because the cast then
        // gives null.
        if (auto* known = dynamic_cast<FontMaterial*>(store->Find(key))) return known;
        std::string text, error;
        std::unique_ptr<FontMaterial> made;
        if (bundle->ReadBytes(name, text, &error)) made = FontMaterial::FromJson(text, bundle->FilePath(name), error);
        if (!made) {
            Tarvex::Logger::Error(error, TAG);
            return nullptr;
        }
        return static_cast<FontMaterial*>(store->Add(key, std::move(made)));
    };
    const std::string fontName = engine::AsciiLower(info.fontPath);
    const std::string fontKey = info.bundlePath + "#" + fontName;
    auto* font = dynamic_cast<Font*>(store->Find(fontKey));
    if (!font) {
        std::string error;
        std::unique_ptr<Font> made;
        // The font's own material is expected under the lower-case font name plus " material":
        // fontPath "MyFont" leads to "myfont" and "myfont material". If that material cannot be
        // made, the lambda logs it and null is passed on.
        if (bundle->Has(fontName))
            made = Font::FromFile(bundle->FilePath(fontName), material(fontName + " material"), bundle->Path(), error);
        else
            error = bundle->Path() + ": no font named \"" + fontName + "\"";
        if (!made) {
            Tarvex::Logger::Error(error, TAG);
            return;
        }
        font = static_cast<Font*>(store->Add(fontKey, std::move(made)));
    }
    // A font found in the store still has the fallback list from its last use. Without the
    // clearing, each return to the language would add the Latin font once more.
    font->fallbackFonts.clear();
    if (const LanguageInfo* latin = FindInfo(FALLBACK_LANGUAGE); latin && latin->RegularFont)
        font->fallbackFonts.push_back(latin->RegularFont);
    info.RegularFont = font;
    info.RegularMaterial = font->Material();
    info.OutlineMaterial = material(engine::AsciiLower(info.outlineMaterialPath));
}

void Localization::ReadTexts(const std::string& code, const std::string& fileText) {
    // With no text to read, the previous table stays in place, and LoadLanguageFiles still goes on
    // to its callback.
    if (fileText.empty()) {
        Tarvex::Logger::Warning("Cannot find language " + code, TAG);
        return;
    }
    // AddLines does not overwrite an id already present, so the old entries must go first or the
    // previous language's texts would win.
    contents.clear();
    std::vector<std::string> faults;
    LanguageText::AddLines(fileText, contents, faults);
    for (const std::string& fault : faults) Tarvex::Logger::Error(fault, TAG);
    Tarvex::Logger::Important("Init language done", TAG);
}

std::string Localization::GetSystemLanguage() const {
    const platform::Device* device = platform::Device::Of(GetWorld());
    // "English" matches no name and no code in LanguageCodeOf, so a missing device ends at the
    // fallback there.
    return LanguageCodeOf(device ? device->SystemLanguage() : std::string("English"));
}

std::string Localization::LanguageCodeOf(std::string_view systemLanguage) {
    static const std::array<std::pair<const char*, const char*>, 10> byName = {{
        {"arabic", "AR"}, {"chinese", "ZH"}, {"french", "FR"}, {"german", "DE"}, {"japanese", "JA"},
        {"korean", "KO"}, {"portuguese", "PT"}, {"russian", "RU"}, {"spanish", "ES"}, {"vietnamese", "VI"},
    }};
    const std::string name = engine::AsciiLower(systemLanguage);
    for (const auto& [language, code] : byName)
        if (name.starts_with(language)) return code;  // "chinesetraditional" is Chinese too
    // A locale tag: its language part ("zh" of "zh-Hant", "de" of "de_DE.UTF-8").
    const std::string tag = name.substr(0, name.find_first_of("-_.@"));
    // The tag comes from the lowered name, so the codes are lowered as well: "pt-BR" becomes "pt"
    // and matches "PT". The whole tag must be equal, not just its beginning; "en_US" leaves "en",
    // matches nothing and gets the fallback.
    for (const auto& [language, code] : byName)
        if (tag == engine::AsciiLower(code)) return code;
    return FALLBACK_LANGUAGE;
}

// A code listed here needs bundlePath, fontPath and outlineMaterialPath in its entry, since
// LoadLanguageFiles takes its font from them. For other codes no font is fetched, so the entry
// must bring its own.
bool Localization::IsFontBundleLanguage(std::string_view code) {
    return code == "JA" || code == "ZH" || code == "KO" || code == "RU" || code == "AR";
}

void Localization::OnDestroy() {
    CleanCurrentLanguage();
    SingletonComponent<Localization>::OnDestroy();
}

void Localization::Describe(engine::TypeBuilder& t) { t.Field<&Localization::languageData>("languageData"); }

ENGINE_REGISTER_COMPONENT(Localization, "Localization")
