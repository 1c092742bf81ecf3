#pragma once
// Letter case of ASCII text, for what the game compares without case: node names, header names, web
// schemes, language codes, console commands. Bytes outside A-Z, UTF-8 included, are left as they are.
#include <string>
#include <string_view>

namespace engine {

std::string AsciiLower(std::string_view text);
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace engine
