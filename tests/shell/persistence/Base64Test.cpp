/*
 * Checks Base64 decoding against known pairs, encodes the results back, and makes sure that
 * malformed text gives an empty string and exactly one error line.
 */
#include "shell/persistence/Base64.h"

#include <gtest/gtest.h>

#include "support/CapturedLog.h"

using Tarvex::Utils::DecodeBase64;
using Tarvex::Utils::EncodeBase64;

TEST(Base64, DecodesStandardText) {
    const std::pair<const char*, std::string> cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"aHR0cHM6Ly9hcGkuZXhhbXBsZS5jb20v", "https://api.example.com/"},
        {"aHR0cHM6Ly9h\r\ncGkuZXhhbXBsZS5jb20v\n", "https://api.example.com/"},
        {"w6l0w6k=", "été"},
        {"+/8A", std::string("\xfb\xff\x00", 3)},
    };
    for (const auto& [encoded, expected] : cases) {
        EXPECT_EQ(DecodeBase64(encoded), expected) << encoded;
        // Decoding skips line breaks but encoding doesn't add them, so only unbroken text can be
        // expected to come back unchanged.
        const bool unbroken = std::string(encoded).find_first_of("\r\n") == std::string::npos;
        if (unbroken) {
            EXPECT_EQ(EncodeBase64(expected), encoded) << "encoding gives the same digits back";
        }
    }
}

TEST(Base64, InvalidInputGivesEmptyTextAndAnErrorLine) {
    // Covers wrong lengths, characters outside the standard alphabet, including the URL-safe - and
    // _, and padding that is too long, too early or followed by more text.
    for (const char* invalid : {"TQ=", "TWFuT", "TW!u", "T===", "TQ==TWFu", "TW-_", "=TWF"}) {
        CapturedLog log;
        EXPECT_EQ(DecodeBase64(invalid), "") << invalid;
        ASSERT_EQ(log.lines.size(), 1u) << invalid;
        EXPECT_EQ(log.lines[0].first, engine::LogLevel::ERROR);
        EXPECT_TRUE(log.lines[0].second.starts_with("[Tarvex]DecodeBase64")) << log.lines[0].second;
    }
}
