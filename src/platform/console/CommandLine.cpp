/*
 * Splits a line in one pass, with a quote flag deciding whether blanks and ';' separate or belong
 * to the word. A blank closes the word being gathered; ';' or the end of the line closes the
 * command, and with it its last word.
 */
#include "platform/console/CommandLine.h"

namespace platform {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}
}  // namespace

std::vector<CommandWords> SplitCommandLine(std::string_view line) {
    std::vector<CommandWords> commands;
    CommandWords current;
    std::string word;
    bool inWord = false, quoted = false;
    size_t commandStart = 0;
    auto endWord = [&] {
        if (inWord) current.words.push_back(std::move(word));
        // A moved-from string has unspecified contents, so it is cleared before the next word
        // gathers.
        word.clear();
        inWord = false;
    };
    auto endCommand = [&](size_t end) {
        endWord();
        current.unclosedQuote = quoted;
        current.text = Trim(line.substr(commandStart, end - commandStart));
        if (!current.words.empty() || current.unclosedQuote) commands.push_back(std::move(current));
        current = {};
        quoted = false;
        commandStart = end + 1;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (quoted) {
            word.push_back(c);
        } else if (c == ';') {
            endCommand(i);
        } else if (IsBlank(c)) {
            endWord();
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    // The last command needs no ';' after it. Only here can a quote still be open, since a quoted
    // ';' does not end a command.
    endCommand(line.size());
    return commands;
}

}  // namespace platform
