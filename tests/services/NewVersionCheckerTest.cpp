// The version check against the publisher test server.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "publisher-server/PublisherServer.h"
#include "services/version/NewVersionChecker.h"
#include "support/CapturedLog.h"

using Tarvex::NewVersionChecker;

namespace {

// The server is declared before the world and so outlives it: the HTTP system goes away while the
// server is still there. The checker belongs to the world, and the pointer is valid only until the
// next NewRun.
struct VersionCheck : ::testing::Test {
    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    std::unique_ptr<engine::World> world;
    NewVersionChecker* checker = nullptr;
    Tarvex::GameInfo info;

    VersionCheck() {
        // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(server.Start());
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        info.tarvexToken = loopback::TOKEN;
        info.buildNumber = "119";
        NewRun();
    }
    // A fresh boot scene, as after a restart.
    void NewRun() {
        // The old world is destroyed before the new one is built, so the two never exist together.
        world.reset();
        world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<platform::HttpSystem>());
        checker = world->CreateScene("Boot")->CreateNode("Checker")->AddComponent<NewVersionChecker>();
        checker->SetAppIdentity([] { return Tarvex::SDK::AppIdentity{"com.example.flush", "", "Android"}; });
    }
    void Check() {
        checker->StartCheckingNewVersion(info);
        // The reply is taken in while frames run, so the wait has to tick the world.
        ASSERT_TRUE(loopback::RunFramesUntil(*world, [&] { return !checker->IsChecking(); }));
    }
};

}  // namespace

TEST_F(VersionCheck, ComparesTheServersBuildWithOurs) {
    struct Case {
        const char* reply;
        bool newer;
    };
    // Our build is 119. The last row tells numbers from text: "7" sorts after "119" as a string
    // but is the smaller number.
    for (Case c : {Case{R"({"message":"120"})", true}, Case{R"({"message":"119"})", false},
                   Case{R"({"message":"7"})", false}}) {
        // A check that succeeded is not repeated within a run, so without a new run the second and
        // third rows would send no request.
        NewRun();
        server.SetReply("rc/build", {200, c.reply});
        Check();
        EXPECT_EQ(checker->HasNewVersionOnStore(), c.newer) << c.reply;
    }
    const auto asked = server.Requests("rc/build");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].body, R"({"bundleId":"com.example.flush","platform":"android"})");
    EXPECT_EQ(asked[0].Header("Tarvex-Token"), "<valid>");
}

TEST_F(VersionCheck, FailuresLeaveNoResultAndAreTriedAgainUntilOneSucceeds) {
    CapturedLog log;
    server.SetFailure("rc/build", {publisher::FailureKind::HTTP_STATUS, 500, 0, 1});
    Check();
    EXPECT_FALSE(checker->HasNewVersionOnStore());
    EXPECT_TRUE(log.Contains("Error: "));

    // A reply with status 200 whose message is no number counts as a failure too, so the next
    // Check still asks the server.
    server.QueueReply("rc/build", {200, R"({"message":"abc"})"});
    Check();
    EXPECT_FALSE(checker->HasNewVersionOnStore());

    server.SetReply("rc/build", {200, R"({"message":"200"})"});
    Check();
    EXPECT_TRUE(checker->HasNewVersionOnStore());
    // The reset clears the result but not the fact that a check succeeded, which is why the start
    // below sends nothing and the count stays at 3.
    checker->ResetChecker();
    EXPECT_FALSE(checker->HasNewVersionOnStore());

    checker->StartCheckingNewVersion(info);
    EXPECT_FALSE(checker->IsChecking()) << "one successful check per run";
    EXPECT_EQ(server.Requests("rc/build").size(), 3u);
}
