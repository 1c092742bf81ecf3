/*
 * Compares the MD5 function with known digests, written out as lower-case hex.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const platform::Md5Digest& digest) {
    std::string text;
    // Two digits and the zero that snprintf adds.
    char pair[3];
    for (uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

}  // namespace

TEST(Md5, MatchesKnownDigests) {
    // The last input is given its length so that the zero byte between a and b is hashed; as a
    // plain literal it would end after "a".
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(Hex(platform::Md5(input)), expected) << input;
}
