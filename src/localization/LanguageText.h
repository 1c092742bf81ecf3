#pragma once
// Reading a language's text file and preparing Arabic texts for display.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace LanguageText {

using Table = std::unordered_map<std::string, std::string>;

// Adds the lines of a language file to `table`: each non-blank line is an id, "|", the text, and
// anything after a second "|" is ignored; "\n" (backslash, n) in a text is a line break. An id
// already in the table keeps its text. A line without "|" is skipped and described in `faults`
// (the line, " - ", the reason). Line ends may be LF or CRLF; a leading byte-order mark is dropped.
void AddLines(std::string_view fileText, Table& table, std::vector<std::string>& faults);

// The text with its characters (code points, so UTF-8 survives) in reverse order, and the
// placeholders {0} and {1} turned back the right way round.
std::string ReverseForDisplay(std::string_view text);

// The text with each placeholder {i} replaced by values[i] ("LEVEL {0}" and {"7"} give "LEVEL 7").
std::string Format(std::string text, const std::vector<std::string>& values);

}  // namespace LanguageText
