/*
 * Folds case one byte at a time without consulting the locale, so a lowered text keeps its length.
 */
#include "engine/core/AsciiCase.h"

#include <algorithm>

namespace engine {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal returns false for different lengths, so a prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace engine
