/*
 * Sends requests through a scripted HTTP client and checks the answers, their timing and the
 * record of what was sent. Replies are queued first, then requests are sent, and the callbacks run
 * when Pump is called, not inside Send. The second test gives the request a file path, and the
 * reply's bytes are then looked for on disk instead of in the response body.
 */
#include <gtest/gtest.h>

#include "platform/http/LoopbackTestKit.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/storage/AtomicFile.h"
#include "support/ScratchFolder.h"

using platform::HttpResponse;
using platform::ScriptedHttpClient;

TEST(ScriptedHttpClient, RepliesByAddressThenInOrderAndKeepsAJournal) {
    ScriptedHttpClient client;
    client.QueueReply("http://a/x", ScriptedHttpClient::Ok("for x"));
    client.QueueReply(ScriptedHttpClient::Status(503));
    std::vector<HttpResponse> replies;
    auto keep = [&](const HttpResponse& r) { replies.push_back(r); };
    platform::HttpRequest post = loopback::Request("http://a/y", "POST");
    post.headers = {{"H", "1"}};
    post.body = "body";
    client.Send(post, keep);
    client.Send(loopback::Request("http://a/x"), keep);
    client.Send(loopback::Request("http://a/z"), keep);
    EXPECT_TRUE(replies.empty()) << "nothing is delivered inside Send";
    EXPECT_EQ(client.PendingCount(), 3u);
    client.Pump();

    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].status, 503);
    EXPECT_TRUE(replies[0].isHttpError);
    EXPECT_EQ(replies[1].body, "for x");
    EXPECT_TRUE(replies[1].Succeeded());
    EXPECT_TRUE(replies[2].isNetworkError) << "an unscripted request fails";
    ASSERT_EQ(client.Journal().size(), 3u);
    EXPECT_EQ(client.Journal()[0].body, "body");
    EXPECT_EQ(client.Journal()[0].headers[0].first, "H");
}

TEST(ScriptedHttpClient, DownloadsLandInTheFile) {
    ScratchFolder folder;
    ScriptedHttpClient client;
    client.QueueReply(ScriptedHttpClient::Ok("bytes"));
    HttpResponse reply;
    client.Send(loopback::Request("http://a/img", "GET", 0, (folder.Path() / "img.bin").string()),
                [&](const HttpResponse& r) { reply = r; });
    client.Pump();
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_TRUE(reply.body.empty());
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(folder.Path() / "img.bin", bytes, nullptr));
    EXPECT_EQ(bytes, "bytes");
}
