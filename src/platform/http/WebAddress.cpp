/*
 * Checks an address by its prefix alone and encodes text byte by byte, without interpreting either
 * further.
 */
#include "platform/http/WebAddress.h"

#include <cctype>

#include "engine/core/AsciiCase.h"

namespace platform {

bool IsWebAddress(std::string_view address) {
    const std::string head = engine::AsciiLower(address.substr(0, 8));
    const size_t scheme = head.starts_with("http://") ? 7 : head.starts_with("https://") ? 8 : 0;
    return scheme > 0 && address.size() > scheme;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum and the HEX indexes in range; a UTF-8 "é" becomes "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

}  // namespace platform
