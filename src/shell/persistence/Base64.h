#pragma once
#include <string>
#include <string_view>

namespace Tarvex::Utils {

// Decodes standard base-64 (A-Z a-z 0-9 + /, "=" padding to a multiple of four; line breaks and
// spaces are skipped) into the text it encodes. Invalid input gives an empty text and an error log.
std::string DecodeBase64(std::string_view encodeStr);
// The standard base-64 text of `bytes`, "=" padded (how the game's description holds addresses).
std::string EncodeBase64(std::string_view bytes);

}  // namespace Tarvex::Utils
