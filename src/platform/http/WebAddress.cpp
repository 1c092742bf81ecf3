#include "platform/http/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool IsWebAddress(std::string_view address) {
    std::string head(address.substr(0, 8));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t scheme = head.starts_with("http://") ? 7 : head.starts_with("https://") ? 8 : 0;
    return scheme > 0 && address.size() > scheme;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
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
