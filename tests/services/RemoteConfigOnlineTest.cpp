// The configuration loader against the publisher test server over loopback.
#include <chrono>

#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "platform/storage/AtomicFile.h"
#include "publisher-server/PublisherServer.h"
#include "services/RemoteConfigFixture.h"
#include "support/CapturedLog.h"

using publisher::Failure;
using publisher::FailureKind;

namespace {

class RemoteConfigOnline : public RemoteConfigRun {
protected:
    RemoteConfigOnline() {
        EXPECT_TRUE(server.Start());
        // The server's address is known only once it has started, so both URLs are built after
        // Start.
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        documentUrl = server.BaseUrl() + "config/documents/current.json";
    }
    bool Load() { return Run(config->StartLoadingConfig(info, Collect())); }
    // Measures real time, because the loader's time limits apply to real network requests.
    double Seconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }

    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    std::string documentUrl;
};

// The percent-encoded start of the document's address, cut off before the port so that it matches
// whichever port the server has.
constexpr const char* LINK_OF_CURRENT = "link=http%3A%2F%2F127.0.0.1%3A";

}  // namespace

TEST_F(RemoteConfigOnline, NewAddressIsDownloadedCachedAndLaterTrustedAfterAnUpdate) {
    // The whole path: the API names an address, the document is downloaded from it, and then both
    // the document and its address are stored for later runs.
    ASSERT_TRUE(Load());
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].cfgId, "server-config");
    EXPECT_EQ(delivered[0].levelsData->size(), 2u);
    EXPECT_EQ(CachedId(), "server-config");
    EXPECT_EQ(StoredUrl(), documentUrl);
    EXPECT_TRUE(config->IsOnlineConfigLoaded());
    EXPECT_FALSE(config->IsRequestingConfig());

    auto asked = server.Requests("game/config");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, R"({"bundleId":"com.example.flush","txUid":"tx-9","platform":"Android","buildNumber":7})");
    EXPECT_EQ(asked[0].Header("Tarvex-Token"), "<valid>");
    ASSERT_EQ(server.Requests("config/documents").size(), 1u);
    EXPECT_EQ(server.Requests("config/documents")[0].Header("Tarvex-Token"), "") << "the token stays on the API";

    // Already loaded online in this run: no second check.
    ASSERT_TRUE(Run(config->StartCheckingNewConfig(info, Collect())));
    EXPECT_EQ(server.Requests("game/config").size(), 1u);

    // Next run, after an update: the server names the cached address, so the cache is used as it is.
    NewRun();
    // The stored build is 7, so 8 looks like an update, which would rule the cache out when
    // offline. Here the server's answer decides: it names the stored address, so the cache is
    // delivered and the count of document downloads stays at 1.
    info.buildNumber = "8";
    delivered.clear();
    ASSERT_TRUE(Load());
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].cfgId, "server-config");
    EXPECT_EQ(server.Requests("config/documents").size(), 1u);
    EXPECT_TRUE(config->IsOnlineConfigLoaded());
}

TEST_F(RemoteConfigOnline, AReplyWithoutAnAddressGivesTheInstalledDefault) {
    // An empty message, no message at all, an address that is not http, and text that merely
    // contains the word http: none of them is an address to download from.
    for (const char* reply : {R"({"message":""})", R"({"other":1})", R"({"message":"file:///etc/passwd"})",
                              R"({"message":"see http elsewhere"})"}) {
        // A readable cache is put in place for each reply to show that it is not used. A server
        // that answers without an address leads to the default, unlike a server that cannot be
        // reached.
        Cache(Named("cached"), "http://old/doc.json");
        delivered.clear();
        NewRun();
        server.SetReply("game/config", {200, reply});
        ASSERT_TRUE(Load()) << reply;
        ASSERT_EQ(delivered.size(), 1u) << reply;
        EXPECT_EQ(delivered[0].cfgId, "localConfig") << reply;
        EXPECT_EQ(CachedId(), "localConfig") << reply;
        EXPECT_EQ(StoredUrl(), "") << reply;
    }
    EXPECT_EQ(server.Requests("config/documents").size(), 0u);
}

TEST_F(RemoteConfigOnline, AFailedOrBrokenDownloadIsFetchedThroughTheProxy) {
    // The last row delays the answer by 2500 ms, well over the loader's limit of 1 s, so the
    // download has to be given up.
    const Failure failures[] = {{FailureKind::RESET},
                                {FailureKind::HTTP_STATUS, 503},
                                {FailureKind::BROKEN_JSON},
                                {FailureKind::TRUNCATED_JSON},
                                {FailureKind::DELAY, 0, 2500}};
    for (const Failure& failure : failures) {
        // The round before stored this same address. Left in place, it would match the server's
        // answer, and the cache would be used with no download to fail.
        Tarvex::OfflineData(&world).SetString(SaveString::CONFIG_URL, "");
        server.SetFailure("config/documents", failure);
        delivered.clear();
        NewRun();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Load());
        const int kind = static_cast<int>(failure.kind);
        // Less than the 2.5 s delay, which proves that the slow answer was not waited for before
        // turning to the proxy.
        EXPECT_LT(Seconds(start), 2.5) << kind;
        ASSERT_EQ(delivered.size(), 1u) << kind;
        EXPECT_EQ(delivered[0].cfgId, "server-config") << kind;
        EXPECT_EQ(StoredUrl(), documentUrl) << "the direct address is remembered, not the proxy's";
        ASSERT_FALSE(server.Requests("game/proxy").empty());
        EXPECT_NE(server.Requests("game/proxy").back().path.find(LINK_OF_CURRENT), std::string::npos);
    }
}

TEST_F(RemoteConfigOnline, WhenEveryOnlineSourceFailsTheLastGoodCacheStays) {
    Cache(Named("cached"), "http://old/doc.json");
    // Valid JSON, so it is the type check on levelsData that turns it down. The proxy serves the
    // same document, so the second attempt is refused as well.
    server.SetDocument("current.json", R"({"cfgId":"bad","levelsData":"Sample"})");  // wrong type
    CapturedLog log;
    ASSERT_TRUE(Load());
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].cfgId, "cached");
    EXPECT_EQ(CachedId(), "cached");
    // Document and address stay together as a pair: neither is overwritten by a failed load.
    EXPECT_EQ(StoredUrl(), "http://old/doc.json");
    EXPECT_FALSE(config->IsOnlineConfigLoaded());
    EXPECT_TRUE(log.Contains("levelsData"));
    EXPECT_EQ(server.Requests("game/proxy").size(), 1u);

    // Proxy down as well, and a new build: the installed default.
    server.SetDocument("current.json", "");
    server.SetFailure("game/proxy", {FailureKind::HTTP_STATUS, 502});
    // The same kind of failure after an update: the cache written under build 7 is passed over in
    // favour of the default.
    info.buildNumber = "8";
    delivered.clear();
    NewRun();
    ASSERT_TRUE(Load());
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].cfgId, "localConfig");
    EXPECT_TRUE(log.Contains("[ProxyRetry-RemoteConfig]"));
}

TEST_F(RemoteConfigOnline, AFailedRequestFallsBackToTheCacheOrAfterAnUpdateTheDefault) {
    struct Case {
        const char* name;
        Failure failure;
        // The rows that give no token use the valid one, so in those the failure alone is at work.
        std::string token = loopback::TOKEN;
    };
    const Case cases[] = {{"server error", {FailureKind::HTTP_STATUS, 500}},
                          {"reset", {FailureKind::RESET}},
                          {"time-out", {FailureKind::DELAY, 0, 2500}},
                          {"broken reply", {FailureKind::BROKEN_JSON}},
                          {"wrong token", {}, "wrong"}};
    for (const Case& c : cases) {
        // The stored build is 7, so "7" is an ordinary restart and may use the cache, while "8" is
        // an update and must take the default.
        for (const char* build : {"7", "8"}) {
            // Put back in every round, because a round that falls back to the default can leave
            // that in the cache instead.
            Cache(Named("cached"), "http://old/doc.json");
            server.SetFailure("game/config", c.failure);
            info.tarvexToken = c.token;
            info.buildNumber = build;
            delivered.clear();
            NewRun();
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(Load()) << c.name;
            // Also holds for the time-out row, whose reply would come only after 2.5 s.
            EXPECT_LT(Seconds(start), 2.5) << c.name;
            ASSERT_EQ(delivered.size(), 1u) << c.name;
            EXPECT_EQ(delivered[0].cfgId, build == std::string("7") ? "cached" : "localConfig") << c.name << build;
            EXPECT_FALSE(config->IsOnlineConfigLoaded());
        }
    }
    EXPECT_TRUE(server.Requests("config/documents").empty());
}

TEST_F(RemoteConfigOnline, ASecondLoadWhileOneRunsEndsAtOnceAndAStoppedLoadDoesNotStick) {
    // 300 ms is below the limit of 1 s: long enough to keep the first load busy while the second
    // starts, short enough for it to succeed.
    server.SetFailure("game/config", {FailureKind::DELAY, 0, 300});
    engine::TaskHandle first = host->StartTask(config->StartLoadingConfig(info, Collect()));
    engine::TaskHandle second = host->StartTask(config->StartLoadingConfig(info, Collect()));
    // Done without a single frame having run: the loader sees that a load is under way and the
    // second task returns at once. It delivers nothing, so the count below is 1.
    EXPECT_TRUE(second.IsDone());
    EXPECT_TRUE(config->IsRequestingConfig());
    ASSERT_TRUE(loopback::RunFramesUntil(world, [&] { return first.IsDone(); }));
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(config->IsRequestingConfig());

    NewRun();
    first = host->StartTask(config->StartLoadingConfig(info, Collect()));
    // A stopped task never reaches its last line, yet the requesting state has to be cleared, or
    // the loader would turn away later loads as if one were still running. The pending HTTP
    // request must go with it.
    first.Stop();
    EXPECT_FALSE(config->IsRequestingConfig());
    EXPECT_EQ(http->Client().PendingCount(), 0u);
}
