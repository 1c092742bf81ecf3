/*
 * Converts between bytes and base-64 text by gathering bits in a 32-bit group: four 6-bit digits
 * on one side, three bytes on the other. Decoding strips white space, checks the length, sets the
 * padding aside and then looks each digit up in a table built at compile time from the alphabet
 * that encoding uses. An empty input decodes to an empty text without a log, so the result alone
 * does not tell it from a refusal.
 */
#include "shell/persistence/Base64.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "shell/persistence/Logger.h"

namespace Tarvex::Utils {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    for (size_t i = 0; i < ALPHABET.size(); ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> DIGIT_VALUE = MakeDecodeTable();  // -1: not a digit

// Returns the empty text itself, so a caller can log and give up in one statement, dropping the
// bytes decoded so far.
std::string Refuse(const std::string& why) {
    Logger::Error("DecodeBase64: " + why, Logger::TAG);
    return {};
}

}  // namespace

std::string DecodeBase64(std::string_view encodeStr) {
    std::string digits;
    digits.reserve(encodeStr.size());
    for (char c : encodeStr) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
    }
    if (digits.size() % 4 != 0) return Refuse("length " + std::to_string(digits.size()) + " is not a multiple of four");
    // At most two "=" are taken as padding; one anywhere else has no digit value and is refused
    // below.
    size_t padding = 0;
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;

    std::string decoded;
    decoded.reserve(digits.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < digits.size() - padding; ++i) {
        int8_t value = DIGIT_VALUE[static_cast<unsigned char>(digits[i])];
        if (value < 0) {
            // The position counts digits after white space was removed, not characters of the
            // original text.
            return Refuse("invalid character (code " + std::to_string(static_cast<unsigned char>(digits[i])) +
                          ") at digit " + std::to_string(i));
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            // Each cast keeps only the low 8 bits, so the higher bytes need no mask.
            decoded.push_back(static_cast<char>(group >> 16));
            decoded.push_back(static_cast<char>(group >> 8));
            decoded.push_back(static_cast<char>(group));
            group = 0;
            count = 0;
        }
    }
    // The padded last group holds two digits (one byte) or three (two bytes).
    if (count == 2) {
        // 12 bits are held and the low 4 are filler: "QQ==" gives 16 and 16, the group is 1040,
        // and 1040 >> 4 is 65, "A".
        decoded.push_back(static_cast<char>(group >> 4));
    } else if (count == 3) {
        // 18 bits are held and the low 2 are filler: "QUI=" gives "AB".
        decoded.push_back(static_cast<char>(group >> 10));
        decoded.push_back(static_cast<char>(group >> 2));
    }
    return decoded;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        // Missing bytes count as zero, so the shifts below are the same for a short last group.
        for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes need n + 1 digits and "=" fills the rest: the single byte "A" becomes "QQ==".
        for (size_t k = 0; k < 4; ++k) encoded.push_back(k <= n ? ALPHABET[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return encoded;
}

}  // namespace Tarvex::Utils
