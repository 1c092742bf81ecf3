#pragma once
// How a console line becomes commands: ';' ends a command, blanks separate its words, and double
// quotes keep blanks (and ';') inside one word. "goto Pull_5 12; whoami" is two commands.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CommandWords {
    std::vector<std::string> words;  // the command's name first, then its arguments
    std::string text;                // the command as written, trimmed, for the console's echo
    bool unclosedQuote = false;      // a quote was opened and never closed
};

// The commands of a line, empty ones left out.
std::vector<CommandWords> SplitCommandLine(std::string_view line);

}  // namespace platform
