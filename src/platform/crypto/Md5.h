#pragma once
// MD5 digest, used where a stored record must name a text without keeping it (level progress).
// Not for anything that needs to resist an attacker.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

using Md5Digest = std::array<uint8_t, 16>;

// The 16 raw digest bytes of `bytes`. Should the digest be unavailable (a crypto library built
// without it), the failure is logged and all bytes are zero.
Md5Digest Md5(std::string_view bytes);

}  // namespace platform
