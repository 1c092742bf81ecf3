/*
 * Checks the shipped translations against the ids the game uses and against the fonts that draw
 * them. The language files are parsed with the game's own line reader, then compared with the
 * TextIds list and with the English placeholders. A separate pass searches the JSON data for ids
 * that are not listed, and the font test loads each language through the localization world and
 * looks up a glyph for each character of its texts.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "localization/LanguageText.h"
#include "localization/LocalizationWorld.h"
#include "localization/TextIds.h"
#include "platform/storage/AtomicFile.h"
#include "support/CapturedLog.h"

namespace {

// Each code is both the name of a file in the Localizations folder and the argument that loads the
// language.
const std::vector<std::string> LANGUAGES = {"EN", "AR", "ZH", "FR", "DE", "JA", "KO", "PT", "RU", "ES", "VI"};

std::string FileOf(const std::string& code) {
    std::string text;
    platform::ReadFileBytes(std::string(GAME_DATA_DIR) + "/Localizations/" + code + ".txt", text, nullptr);
    return text;
}

// Parse faults are reported without stopping the test, so the caller still gets the lines that
// could be read.
LanguageText::Table TableOf(const std::string& code) {
    LanguageText::Table table;
    std::vector<std::string> faults;
    LanguageText::AddLines(FileOf(code), table, faults);
    EXPECT_EQ(faults, std::vector<std::string>{}) << code;
    return table;
}

// A set, so a translation may reorder or repeat placeholders: "{1} of {0}" matches "{0}: {1}", but
// dropping one does not.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (const char* p : {"{0}", "{1}"})
        if (text.find(p) != std::string::npos) found.insert(p);
    return found;
}

// Decodes UTF-8 by taking the length from the lead byte and six bits from each following byte. For
// C3 A9 the length is 2, the lead keeps 3, and (3 << 6) | 0x29 gives U+00E9. Sequences are not
// validated; one cut short at the end of the text stops there without reading past it.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

TEST(GameTexts, EveryLanguageHasEveryTextIdTheGameUsesAndNoOther) {
    const std::set<std::string> used(TextIds::All().begin(), TextIds::All().end());
    const LanguageText::Table english = TableOf("EN");
    for (const std::string& code : LANGUAGES) {
        const std::string file = FileOf(code);
        ASSERT_FALSE(file.empty()) << code;
        const LanguageText::Table table = TableOf(code);
        std::set<std::string> ids;
        for (const auto& [id, text] : table) {
            ids.insert(id);
            EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos) << code << " " << id << " is blank";
            const auto en = english.find(id);
            // An id that English lacks is skipped here, as the comparison of whole id sets below
            // reports it.
            if (en != english.end()) {
                EXPECT_EQ(Placeholders(text), Placeholders(en->second)) << code << " " << id;
            }
        }
        EXPECT_EQ(ids, used) << code;
        // Each id once: a second line would silently lose to the first.
        EXPECT_EQ(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')), table.size()) << code;
    }
}

TEST(GameTexts, EveryTextIdInTheDataIsAKnownOne) {
    const std::set<std::string> used(TextIds::All().begin(), TextIds::All().end());
    const std::string key = "\"String_ID\": \"";
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::string text;
        platform::ReadFileBytes(entry.path(), text, nullptr);
        // A plain text search, so the key must match down to its spacing. The id runs from just
        // after the opening quote to the next quote.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            const size_t start = at + key.size();
            const std::string id = text.substr(start, text.find('"', start) - start);
            EXPECT_TRUE(used.count(id)) << entry.path() << " shows " << id << ", which TextIds does not list";
            ++found;
        }
    }
    // Keeps the test from passing with nothing checked if the data stops spelling the key this
    // way.
    EXPECT_GT(found, 0);  // the languages screen's title at least
}

TEST(GameTexts, TheIdsMadeFromLevelNamesFollowTheLevelHostsRule) {
    // The intro id replaces the level's number with 1, while the end id keeps the whole name.
    EXPECT_EQ(TextIds::IntroTextId("Pull_3"), "PULL_1");
    EXPECT_EQ(TextIds::EndTextId("Pull_3"), "END_PULL_3");
    EXPECT_EQ(TextIds::IntroTextId("Sample"), "SAMPLE_1");
}

TEST(GameFonts, EachLanguagesFontLoadsAndCoversItsTexts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    LocalizationWorld w{GAME_DATA_DIR};
    ASSERT_NE(w.localization->languageData.Get(), nullptr);
    for (const std::string& code : LANGUAGES) {
        // Made anew for each language, so an error logged while loading is reported under the
        // right code.
        CapturedLog log;
        ASSERT_TRUE(w.Load(code));
        for (const auto& line : log.lines) EXPECT_NE(line.first, engine::LogLevel::ERROR) << code << ": " << line.second;
        const LanguageInfo* info = w.localization->CurrentLanguageInfo();
        ASSERT_NE(info, nullptr) << code;
        ASSERT_NE(info->RegularFont.Get(), nullptr) << code;
        EXPECT_NE(info->RegularMaterial.Get(), nullptr) << code;
        ASSERT_NE(info->OutlineMaterial.Get(), nullptr) << code;
        EXPECT_TRUE(info->OutlineMaterial->outline) << code;

        // The font file is opened separately just to query its glyphs; the size has no bearing on
        // which ones it provides.
        TTF_Font* font = TTF_OpenFont(info->RegularFont->File().c_str(), 24);
        ASSERT_NE(font, nullptr) << code << ": " << TTF_GetError();
        // Collects each lacking character once, so a single failure lists them all for the
        // language.
        std::set<char32_t> missing;
        for (const auto& [id, text] : TableOf(code))
            for (char32_t cp : CodePoints(text))
                if (cp != U'\n' && !TTF_GlyphIsProvided32(font, cp)) missing.insert(cp);
        TTF_CloseFont(font);
        std::string listed;
        for (char32_t cp : missing) listed += " U+" + std::to_string(static_cast<unsigned>(cp));
        EXPECT_TRUE(missing.empty()) << code << " (" << info->RegularFont->File() << ") lacks" << listed;
    }
    TTF_Quit();
}
