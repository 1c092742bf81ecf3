/*
 * Turns the content of a language file into table entries, and stored texts into what a label
 * shows. AddLines cuts the file up as views and copies only what it stores or reports; the other
 * two public functions work on one text at a time. Nothing is remembered between calls: the table
 * and the fault list belong to the caller.
 */
#include "localization/LanguageText.h"

#include <algorithm>

namespace LanguageText {

namespace {

bool IsBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again. `from` must not be empty: it would match at every position and the loop
    // would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

void AddLines(std::string_view fileText, Table& table, std::vector<std::string>& faults) {
    if (fileText.starts_with("\xEF\xBB\xBF")) fileText.remove_prefix(3);
    while (!fileText.empty()) {
        const size_t end = fileText.find('\n');
        std::string_view line = fileText.substr(0, end);
        fileText = end == std::string_view::npos ? std::string_view{} : fileText.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (IsBlank(line)) continue;
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            faults.push_back(std::string(line) + " - no \"|\" between the id and the text");
            continue;
        }
        // "UI_LEVEL|LEVEL {0}|note" stores "LEVEL {0}" under "UI_LEVEL". Without a second bar,
        // find gives npos and the rest of the line is taken.
        std::string_view text = line.substr(bar + 1);
        text = text.substr(0, text.find('|'));
        table.try_emplace(std::string(line.substr(0, bar)), WithLineBreaks(text));
    }
}

std::string ReverseForDisplay(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t end = text.size();
    while (end > 0) {
        // Step back over continuation bytes to the first byte of the character.
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
        out.append(text.substr(start, end - start));
        end = start;
    }
    // Reversing "AB {0}" gives "}0{ BA"; this step makes it "{0} BA", so Format still finds its
    // placeholder.
    ReplaceAll(out, "}0{", "{0}");
    ReplaceAll(out, "}1{", "{1}");
    return out;
}

std::string Format(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) ReplaceAll(text, "{" + std::to_string(i) + "}", values[i]);
    return text;
}

}  // namespace LanguageText
