/*
 * Checks the parts of localization that need no world or frame loop: parsing lines of id and text
 * into a table, turning Arabic text round for display, mapping a device language name to a code,
 * and picking a font size. Each test calls its function directly and compares the result, or the
 * table and fault list it filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageData.h"
#include "localization/LanguageText.h"
#include "localization/Localization.h"

TEST(LanguageFile, ReadsIdsAndTextsWithTheirRules) {
    LanguageText::Table table;
    std::vector<std::string> faults;
    // Each line tries one rule: a byte order mark and CRLF around the first entry, an escaped line
    // break with a third field that is ignored, a repeated id, a blank line, a line without a bar,
    // an empty text and an unfinished last line.
    LanguageText::AddLines(
        "\xEF\xBB\xBFHELLO|Hello\r\n"
        "TWO|first\\nsecond|a translator's note\n"
        "HELLO|a later duplicate\n"
        "   \n"
        "no bar here\n"
        "EMPTY|\n"
        "LAST|no line end",
        table, faults);
    // Seven lines leave four entries. The size is checked first because operator[] below would
    // insert an id that is absent.
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table["HELLO"], "Hello");
    EXPECT_EQ(table["TWO"], "first\nsecond");
    EXPECT_EQ(table["EMPTY"], "");
    EXPECT_EQ(table["LAST"], "no line end");
    // The blank line and the duplicate are skipped without a fault.
    EXPECT_EQ(faults, (std::vector<std::string>{"no bar here - no \"|\" between the id and the text"}));
}

TEST(LanguageFile, AnIdAlreadyInTheTableKeepsItsText) {
    LanguageText::Table table{{"HELLO", "kept"}};
    std::vector<std::string> faults;
    LanguageText::AddLines("HELLO|replaced?\n", table, faults);
    EXPECT_EQ(table["HELLO"], "kept");
}

TEST(ArabicDisplay, ReversesCharactersAndKeepsPlaceholders) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"abc {0}", "{0} cba"},
        {"{1} x {0}", "{0} x {1}"},
        {"", ""},
        // Two-byte letters come out whole: \u0645\u0631\u062D\u0628\u0627 reversed letter by letter.
        {"\u0645\u0631\u062D\u0628\u0627 {0}", "{0} \u0627\u0628\u062D\u0631\u0645"},
        // Three- and four-byte characters too.
        {"\u4E2D\U0001F600!", "!\U0001F600\u4E2D"},
    };
    // Reversing "abc {0}" byte by byte would give "}0{ cba", where the placeholder can no longer
    // be filled in.
    for (const Case& c : cases) EXPECT_EQ(LanguageText::ReverseForDisplay(c.text), c.shown) << c.text;
}

TEST(SystemLanguage, MapsDeviceLanguagesToCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"German", "DE"},          {"ChineseTraditional", "ZH"}, {"ChineseSimplified", "ZH"}, {"Chinese", "ZH"},
        {"Dutch", "EN"},           {"English", "EN"},            {"arabic", "AR"},            {"Vietnamese", "VI"},
        {"de_DE.UTF-8", "DE"},     {"zh-Hant", "ZH"},            {"pt-BR", "PT"},             {"nl_NL", "EN"},
        {"", "EN"},                {"C", "EN"},
    };
    for (const auto& [device, code] : cases) EXPECT_EQ(Localization::LanguageCodeOf(device), code) << device;
}

TEST(LanguageInfoSizes, PickTheFieldOfEachSize) {
    LanguageInfo info;
    // Only this field is changed; the other sizes expected below are the defaults.
    info.LargeMediumFontSize = 61;
    EXPECT_EQ(info.GetSize(FONT_SIZE::SUPER_LARGE), 105);
    EXPECT_EQ(info.GetSize(FONT_SIZE::VERY_LARGE), 85);
    EXPECT_EQ(info.GetSize(FONT_SIZE::LARGE), 70);
    EXPECT_EQ(info.GetSize(FONT_SIZE::MEDIUM_LARGE), 61);
    EXPECT_EQ(info.GetSize(FONT_SIZE::MEDIUM), 50);
    EXPECT_EQ(info.GetSize(FONT_SIZE::MEDIUM_SMALL), 45);
    EXPECT_EQ(info.GetSize(FONT_SIZE::SMALL), 40);
    EXPECT_EQ(info.GetSize(FONT_SIZE::VERY_SMALL), 35);
    // A value that matches none of the sizes above gets 50, the same as MEDIUM.
    EXPECT_EQ(info.GetSize(static_cast<FONT_SIZE>(42)), 50);
}
