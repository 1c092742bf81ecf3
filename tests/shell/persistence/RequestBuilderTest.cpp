/*
 * Checks how the request builder fills in an HTTP request, and how a record becomes the JSON text
 * for its body.
 */
#include "shell/persistence/RequestBuilder.h"

#include <gtest/gtest.h>

#include "support/CapturedLog.h"
#include "shell/persistence/TestRecords.h"

using namespace Tarvex;
using Headers = std::vector<std::pair<std::string, std::string>>;

TEST(RequestBuilder, HeadersFollowTokenAndBody) {
    platform::HttpRequest post = Utils::GetRequest("https://api.example.com/rc", "POST", "tok", "{\"a\":1}", 5);
    EXPECT_EQ(post.url, "https://api.example.com/rc");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "{\"a\":1}");
    EXPECT_EQ(post.timeoutSeconds, 5);
    // The token header comes first. The content type depends on the body, not on the method being
    // POST: the requests below with an empty body don't carry it.
    EXPECT_EQ(post.headers, (Headers{{"Tarvex-Token", "tok"}, {"Content-Type", "application/json"}}));

    platform::HttpRequest get = Utils::GetRequest("https://cdn.example.com/a.png", "GET", std::nullopt, "", 30);
    EXPECT_TRUE(get.headers.empty());
    EXPECT_TRUE(get.body.empty());

    // Only a missing token leaves the header out; an empty one is sent as it is.
    platform::HttpRequest emptyToken = Utils::GetRequest("u", "GET", "", "", 5);
    EXPECT_EQ(emptyToken.headers, (Headers{{"Tarvex-Token", ""}}));
}

TEST(RequestBuilder, BodyIsTheRecordJsonInItsOwnFieldOrder) {
    // Sorted keys would put "player" first, so this text also pins the order of the fields.
    EXPECT_EQ(Utils::GetBodyRawFromSerializeClass(Score{3, "Ana"}), R"({"points":3,"player":"Ana"})");

    CapturedLog log;
    // A record that can't be written gives an empty body and a log line instead of an exception.
    EXPECT_EQ(Utils::GetBodyRawFromSerializeClass(Unwritable{}), "");
    EXPECT_TRUE(log.Contains("[Tarvex]"));
    EXPECT_TRUE(log.Contains("not UTF-8"));
}
