#pragma once
// Small helpers for web addresses.
#include <string>
#include <string_view>

namespace platform {

// Whether `address` starts with "http://" or "https://" (any case) and names something after it:
// the only kinds of address the game fetches.
bool IsWebAddress(std::string_view address);
// `text` with everything but letters, digits and "-_.~" percent-encoded, for a query value.
std::string PercentEncode(std::string_view text);

}  // namespace platform
