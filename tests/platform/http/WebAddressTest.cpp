/*
 * Tells web addresses from other strings, ignoring the case of the scheme, and escapes text for
 * use inside a URL.
 */
#include <gtest/gtest.h>

#include "platform/http/WebAddress.h"

TEST(WebAddress, OnlyHttpAndHttpsWithSomethingAfterTheScheme) {
    const std::pair<const char*, bool> cases[] = {
        {"http://a/b", true},  {"HTTPS://a", true},     {"https://", false},         {"http://", false},
        {"file:///etc", false}, {"ftp://a/http", false}, {"see http://a", false},     {"", false},
        {"javascript:http://", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(platform::IsWebAddress(address), web) << address;
}

TEST(WebAddress, PercentEncodingLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(platform::PercentEncode("http://h/d.json?v=1&x=a b~_-"), "http%3A%2F%2Fh%2Fd.json%3Fv%3D1%26x%3Da%20b~_-");
    // Escaping works byte by byte, so a two-byte UTF-8 letter gives two escapes, and a percent
    // sign itself becomes %25.
    EXPECT_EQ(platform::PercentEncode("\xC3\xA9%"), "%C3%A9%25");
}
