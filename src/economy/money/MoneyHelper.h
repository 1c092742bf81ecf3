#pragma once
// How amounts of money are written for the player: 999, 1K, 30K, 2M, 1B.
#include <string>

namespace MoneyHelper {

// floor(number / t) followed by the suffix of the largest threshold t (1000 "K", 1000000 "M",
// 1000000000 "B") that |number| reaches; below 1000 the number in its shortest plain form.
// -1500 gives "-2K" (the floor of -1.5).
std::string AbbreviateNumber(float number);

}  // namespace MoneyHelper
