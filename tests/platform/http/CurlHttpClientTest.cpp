/*
 * Exercises the curl client over real loopback connections against an in-process publisher server
 * that can be told to fail, delay or redirect. Requests are sent with a callback, and replies
 * arrive only while the client is pumped, either by the helpers or by the frames of a world
 * holding an HttpSystem. The server's recorded requests show what really went over the wire. The
 * later tests cover awaiting a reply in a frame task, and the server's own checks and log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/HttpTask.h"
#include "platform/http/LoopbackTestKit.h"
#include "platform/storage/AtomicFile.h"
#include "publisher-server/PublisherServer.h"
#include "support/ScratchFolder.h"

using platform::HttpRequest;
using platform::HttpResponse;
using publisher::Failure;
using publisher::FailureKind;

namespace {

struct CurlClient : ::testing::Test {
    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    platform::CurlHttpClient client;

    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Turns the callback interface into a blocking call by pumping until the reply is in. If the
    // helper's limit of 10 s passes first, the test is marked failed and a default reply is
    // returned.
    HttpResponse Fetch(HttpRequest request) {
        HttpResponse reply;
        bool done = false;
        client.Send(request, [&](const HttpResponse& r) {
            reply = r;
            done = true;
        });
        EXPECT_TRUE(loopback::PumpUntil(client, [&] { return done; })) << request.url;
        return reply;
    }

    HttpRequest Post(const std::string& path, std::string body, bool withToken = true) {
        HttpRequest request = loopback::Request(server.BaseUrl() + path, "POST");
        request.body = std::move(body);
        if (withToken) request.headers.emplace_back("Tarvex-Token", loopback::TOKEN);
        // Has to remain the last header: the test for refused batches removes it with pop_back.
        request.headers.emplace_back("Content-Type", "application/json");
        return request;
    }
};

}  // namespace

TEST_F(CurlClient, PostsHeadersAndBodyAndReadsTheReply) {
    HttpResponse reply = Fetch(Post("tracking/event", R"({"subMessages":[1,2]})"));
    EXPECT_TRUE(reply.Succeeded()) << reply.error;
    EXPECT_EQ(reply.body, R"({"message":"ok"})");
    auto recorded = server.Requests("tracking/event");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].body, R"({"subMessages":[1,2]})");
    EXPECT_EQ(recorded[0].Header("Tarvex-Token"), "<valid>");
    EXPECT_EQ(recorded[0].Header("Content-Type"), "application/json");

    reply = Fetch(Post("tracking/event", "{}", false));
    // A refusal is still a completed exchange, so it counts as an HTTP error with a status and not
    // as a network error.
    EXPECT_FALSE(reply.isNetworkError);
    EXPECT_TRUE(reply.isHttpError);
    EXPECT_EQ(reply.status, 401);
    EXPECT_FALSE(reply.Succeeded());

    reply = Fetch(loopback::Request(server.BaseUrl() + "config/documents/current.json"));
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_NE(reply.body.find("server-config"), std::string::npos);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlClient, BrokenTransfersAreNetworkErrorsWithinTheTimeLimit) {
    struct Case {
        const char* name;
        Failure failure;
    };
    const Case cases[] = {
        {"reset", {FailureKind::RESET}},
        {"delay past the time-out", {FailureKind::DELAY, 0, 3000}},
        {"slow drip past the time-out", {FailureKind::SLOW_DRIP, 0, 300}},
    };
    for (const Case& c : cases) {
        server.SetFailure("rc/build", c.failure);
        HttpRequest request = Post("rc/build", "{}");
        request.timeoutSeconds = 1;
        const auto start = std::chrono::steady_clock::now();
        HttpResponse reply = Fetch(request);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(reply.isNetworkError) << c.name;
        EXPECT_FALSE(reply.error.empty()) << c.name;
        EXPECT_FALSE(reply.Succeeded()) << c.name;
        // The request's own limit is 1 s, so this leaves 1.5 s of slack for a loaded machine while
        // still showing that the limit took effect.
        EXPECT_LT(seconds, 2.5) << c.name;
    }

    // The address is kept before the server stops, so that the next request goes to a port where
    // nothing listens any more. Status 0 then means that no HTTP answer came.
    const std::string address = server.BaseUrl();
    server.Stop();
    HttpResponse refused = Fetch(loopback::Request(address + "rc/build", "GET", 1));
    EXPECT_TRUE(refused.isNetworkError);
    EXPECT_EQ(refused.status, 0);
}

TEST_F(CurlClient, DownloadsReplaceTheFileOnlyWhenComplete) {
    ScratchFolder folder;
    const auto file = folder.Path() / "data.bin";
    HttpResponse reply = Fetch(loopback::Request(server.BaseUrl() + "promo/sheets/0.png", "GET", 5, file.string()));
    ASSERT_TRUE(reply.Succeeded()) << reply.error;
    // With a download file set, the bytes go to disk and the body stays empty.
    EXPECT_TRUE(reply.body.empty());
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileBytes(file, bytes, nullptr));
    EXPECT_TRUE(bytes.starts_with("\x89PNG"));

    // One transfer breaks off and the other completes with an error status. Neither may touch the
    // earlier file, so a 404 page must not end up in it either.
    for (Failure failure : {Failure{FailureKind::RESET}, Failure{FailureKind::HTTP_STATUS, 404}}) {
        server.SetFailure("promo/sheets", failure);
        reply = Fetch(loopback::Request(server.BaseUrl() + "promo/sheets/0.png", "GET", 5, file.string()));
        EXPECT_FALSE(reply.Succeeded());
        std::string after;
        ASSERT_TRUE(platform::ReadFileBytes(file, after, nullptr));
        EXPECT_EQ(after, bytes) << "a failed download keeps the last complete file";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no partial file left";

    // The folder "missing" is never created, so the target cannot be opened. The client reports
    // such a local failure through the network error flag too.
    reply = Fetch(loopback::Request(server.BaseUrl() + "promo/sheets/0.png", "GET", 5, (folder.Path() / "missing/x.bin").string()));
    EXPECT_TRUE(reply.isNetworkError) << "an unwritable target is a failure, not a success";
}

TEST_F(CurlClient, OnlyWebAddressesAreFetched) {
    // The last entry has no scheme. libcurl would by default guess one, so the client has to
    // refuse it just like the foreign schemes.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/rc/build"}) {
        HttpResponse reply = Fetch(loopback::Request(url, "GET", 1));
        EXPECT_TRUE(reply.isNetworkError) << url;
        EXPECT_TRUE(reply.body.empty()) << url;
    }
}

TEST_F(CurlClient, RedirectsAreNeverFollowedWithTheToken) {
    server.SetReply("rc/build", {302, "", "text/plain", server.BaseUrl() + "promo/ping/redirected"});
    HttpRequest request = Post("rc/build", "{}");
    // Asks for redirects on purpose: because the request carries the token, the client overrules
    // the flag and hands back the 302 itself. The second half sends no token, and there the same
    // flag is obeyed.
    request.followRedirects = true;
    HttpResponse reply = Fetch(request);
    EXPECT_EQ(reply.status, 302);
    EXPECT_FALSE(reply.Succeeded());
    EXPECT_TRUE(server.Requests("promo/ping").empty());

    server.SetReply("config/documents", {302, "", "text/plain", server.BaseUrl() + "promo/ping/redirected"});
    reply = Fetch(loopback::Request(server.BaseUrl() + "config/documents/a.json", "GET", 5, {}, true));
    EXPECT_EQ(reply.status, 200) << "without the token a request may opt in";
    ASSERT_EQ(server.Requests("promo/ping").size(), 1u);
    // Header gives an empty string for a header that was not sent.
    EXPECT_EQ(server.Requests("promo/ping")[0].Header("Tarvex-Token"), "");
}

TEST_F(CurlClient, CancelledRequestsNeverCallBack) {
    server.SetFailure("rc/build", {FailureKind::DELAY, 0, 200});
    int calls = 0;
    auto id = client.Send(Post("rc/build", "{}"), [&](const HttpResponse&) { ++calls; });
    // This address is refused, yet its callback must not run inside Send, or the count below would
    // not stay 0.
    client.Send(loopback::Request("file:///x"), [&](const HttpResponse&) { ++calls; });
    client.Cancel(id);
    // Relies on ids being handed out consecutively, so this is the second request. The id after it
    // is unknown and must be ignored.
    client.Cancel(id + 1);
    client.Cancel(12345);
    EXPECT_EQ(client.PendingCount(), 0u);
    // The condition never holds, so this simply pumps for 0.4 s to give a late answer the chance
    // to show itself; the false result is expected.
    loopback::PumpUntil(client, [] { return false; }, 0.4);
    EXPECT_EQ(calls, 0);
}

namespace {
class Waiter : public engine::Component {
public:
    // The request is taken by value so that it lives in the coroutine while the task is suspended.
    // The client is a reference and has to outlive the wait; the reply goes to a member, where the
    // test can read it afterwards.
    engine::Task Fetch(platform::HttpClient& client, HttpRequest request) {
        co_await platform::SendAndWait(client, std::move(request), reply);
        done = true;
    }
    HttpResponse reply;
    bool done = false;
};
}  // namespace

TEST_F(CurlClient, FrameTasksAwaitRepliesAndStoppingCancels) {
    engine::World world;
    auto* http = world.AddSystem(std::make_unique<platform::HttpSystem>());
    auto* waiter = world.CreateScene("S")->CreateNode("N")->AddComponent<Waiter>();
    waiter->StartTask(waiter->Fetch(http->Client(), Post("player/auth", R"({"developerDeviceId":"d"})")));
    // Nothing here pumps the client directly: the world's frames do it through the HttpSystem, and
    // then resume the task.
    ASSERT_TRUE(loopback::RunFramesUntil(world, [&] { return waiter->done; }));
    EXPECT_EQ(waiter->reply.body, R"({"txuid":"tx-1"})");

    server.SetFailure("rc/build", {FailureKind::DELAY, 0, 2000});
    waiter->done = false;
    waiter->StartTask(waiter->Fetch(http->Client(), Post("rc/build", "{}")));
    // One frame with a delayed reply leaves the request pending. Stopping the task must then
    // withdraw it from the client as well, which the count going from 1 to 0 shows.
    world.Tick(1.0f / 60);
    EXPECT_EQ(http->Client().PendingCount(), 1u);
    waiter->StopAllTasks();
    EXPECT_EQ(http->Client().PendingCount(), 0u);
    EXPECT_FALSE(waiter->done);
}

// The test server checks event batches as the real one does, so the game's tests see a refusal.
TEST_F(CurlClient, TheServerRefusesABatchThatIsNotUtf8JsonAnnouncedAsJson) {
    HttpRequest unannounced = Post("tracking/event", R"({"subMessages":[]})");
    unannounced.headers.pop_back();
    // The invalid bytes need an ordinary string literal, since a raw one would send the escapes as
    // text.
    const std::pair<const char*, HttpRequest> cases[] = {
        {"a batch", Post("tracking/event", R"({"subMessages":[{"eventName":"open"}]})")},
        {"bytes that are not UTF-8", Post("tracking/event", "{\"subMessages\":[{\"value\":\"\xFF\xFE\"}]}")},
        {"an empty body", Post("tracking/event", "")},
        {"no event list", Post("tracking/xpromo", R"({"events":[]})")},
        {"no content type", unannounced},
    };
    // The expected status hangs on the label, so renaming "a batch" would turn its 200 into a 400.
    for (const auto& [what, request] : cases)
        EXPECT_EQ(Fetch(request).status, std::string(what) == "a batch" ? 200 : 400) << what;
}

TEST(PublisherServer, LogsEveryRequestAsAJsonLineWithoutTheTokenAndFailsEveryNth) {
    ScratchFolder folder;
    const auto logFile = folder.Path() / "requests.jsonl";
    publisher::PublisherServer server{{loopback::TOKEN, logFile.string()}};
    ASSERT_TRUE(server.Start());
    // The last value is the interval: with 2, every second request fails, beginning with the
    // first, which gives 503, 200, 503, 200.
    server.SetFailure("tracking/impression", {FailureKind::HTTP_STATUS, 503, 0, -1, 2});
    platform::CurlHttpClient client;
    std::vector<long> statuses;
    for (int i = 0; i < 4; ++i) {
        HttpRequest request = loopback::Request(server.BaseUrl() + "tracking/impression", "POST");
        request.headers.emplace_back("Tarvex-Token", loopback::TOKEN);
        request.body = "{\"batch\":" + std::to_string(i) + "}";
        client.Send(request, [&](const HttpResponse& r) { statuses.push_back(r.status); });
        // Waits for each reply before sending the next request, so that the order of the statuses
        // is certain.
        ASSERT_TRUE(loopback::PumpUntil(client, [&] { return statuses.size() == size_t(i + 1); }));
    }
    EXPECT_EQ(statuses, (std::vector<long>{503, 200, 503, 200}));
    server.Stop();

    std::string log;
    ASSERT_TRUE(platform::ReadFileBytes(logFile, log, nullptr));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
    EXPECT_NE(log.find(R"("method":"POST","path":"/tracking/impression","endpoint":"tracking/impression")"), std::string::npos);
    EXPECT_NE(log.find(R"("Tarvex-Token":"<valid>")"), std::string::npos);
    // The request body is logged as a JSON string, so its quotes appear with backslashes.
    EXPECT_NE(log.find(R"("body":"{\"batch\":3}")"), std::string::npos);
    EXPECT_EQ(log.find(loopback::TOKEN), std::string::npos) << "the token is never written in clear";
}
