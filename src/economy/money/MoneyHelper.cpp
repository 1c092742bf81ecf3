/*
 * Shortens an amount of money to a whole number and a suffix, or prints it plainly when it is
 * small.
 */
#include "economy/money/MoneyHelper.h"

#include <charconv>
#include <cmath>

namespace MoneyHelper {

std::string AbbreviateNumber(float number) {
    struct Abbreviation {
        double threshold;
        const char* suffix;
    };
    // The order matters, as the first threshold reached wins: 2500000 stops at 1e6 and gives "2M",
    // not "2500K".
    static constexpr Abbreviation LARGEST_FIRST[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};
    for (const Abbreviation& a : LARGEST_FIRST) {
        if (std::fabs(static_cast<double>(number)) < a.threshold) continue;
        const auto whole = static_cast<long long>(std::floor(static_cast<double>(number) / a.threshold));
        return std::to_string(whole) + a.suffix;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

}  // namespace MoneyHelper
