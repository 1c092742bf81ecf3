// Push registration against the publisher test server over loopback: started by the level sequence's
// push threshold, registered once, with the SDK's answer handed to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/data/AssetStore.h"
#include "engine/events/Events.h"
#include "platform/device/ScriptedDevice.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpSystem.h"
#include "platform/http/LoopbackTestKit.h"
#include "shell/persistence/Base64.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/sdk/ScriptedPushMessaging.h"
#include "platform/storage/DataFolders.h"
#include "platform/storage/PreferenceStore.h"
#include "publisher-server/PublisherServer.h"
#include "services/push/PushMessagingMgr.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/OfflineData.h"
#include "support/CapturedLog.h"
#include "support/ProvidedService.h"
#include "support/ScratchSaves.h"

using Tarvex::PushMessagingMgr;
using platform::PushDependencyStatus;

namespace {

// Passes every call on to the stand-in, noting whether the handlers were set off the main thread.
class MainThreadWitness : public platform::PushMessaging {
public:
    // Only a reference is kept, so the wrapped object must outlive the witness. The main thread is
    // taken to be the one that constructs it.
    explicit MainThreadWitness(platform::PushMessaging& inner) : inner(inner) {}
    // Not noted itself, because it is the answer to this call that may come on a worker thread.
    // The front end sets its handlers in response to that answer, so the thread they are set on
    // shows whether it was handed over first.
    void CheckAndFixDependencies(DependencyCallback done) override { inner.CheckAndFixDependencies(std::move(done)); }
    void SetTokenReceivedHandler(TokenHandler handler) override {
        Note();
        inner.SetTokenReceivedHandler(std::move(handler));
    }
    void SetMessageReceivedHandler(MessageHandler handler) override {
        Note();
        inner.SetMessageReceivedHandler(std::move(handler));
    }
    // Atomic, because a handler set on a worker thread would raise it there while the test reads
    // it on its own.
    std::atomic<int> offMainThread{0};

private:
    void Note() {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }
    platform::PushMessaging& inner;
    std::thread::id mainThread = std::this_thread::get_id();
};

// One run of the game: the test server, the folders, a world with the push front end, the level
// sequence and the threshold channel wired as the boot scene wires them.
struct PushWorld {
    explicit PushWorld(platform::PushScript script = {}) : sdk(deliveries, script) {
        EXPECT_TRUE(server.Start());
        saves.ProvideTo(world);
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        info.tarvexToken = loopback::TOKEN;
        world.AddSystem(std::make_unique<platform::DeliveryPump>(deliveries));
        world.AddSystem(std::make_unique<platform::HttpSystem>(std::make_unique<platform::CurlHttpClient>()));
        auto* store = world.AddSystem(std::make_unique<engine::AssetStore>(GAME_TEST_DATA_DIR));
        threshold = store->Load<Events::BasicEvent>("Events/PushRegistration");
        messages = store->Load<Events::StringEvent>("Events/PushMessage");

        push = world.CreateScene("App")->CreateNode("Push")->AddComponent<PushMessagingMgr>();
        // The front end talks to the witness, while the tests script and inspect the sdk behind
        // it.
        push->SetServices({&witness});
        push->MessageNotifyEvent = messages;
        // What the boot scene's listener on the threshold channel does.
        threshold->Subscribe([this] { push->OnInitializePushMessenger(); });
        app = &GameApplication::Instance(world);
        app->pushNotificationEvent = threshold;
        // The threshold of 3 and the six levels let a test go up to the threshold and one level
        // past it without reaching the end of the list.
        app->PushNotificationMinLevel = 3;
        app->GenerateLevelList(std::vector<std::string>{"L1", "L2", "L3", "L4", "L5", "L6"});
    }

    // Advances game time in steps of 1/60 s, about 60 ticks for each second, without waiting for
    // the wall clock. A reply over loopback takes real time, so wait for one with RunUntil.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) world.Tick(1.0f / 60);
    }
    bool RunUntil(const std::function<bool()>& done) { return loopback::RunFramesUntil(world, done); }
    std::vector<publisher::RecordedRequest> Registrations() const {
        return server.Requests(PushMessagingMgr::PUSH_REGISTER_API);
    }

    // The order of the members matters: the clock takes the world, the queue takes the clock, the
    // sdk takes the queue and the witness takes the sdk, each by what is declared above it.
    // Destruction runs the other way, so nothing loses what it refers to while still alive.
    publisher::PublisherServer server{{loopback::TOKEN, ""}};
    ScratchSaves saves;
    Tarvex::GameInfo info;
    engine::World world;
    platform::WorldClock clock{world};
    platform::DeliveryQueue deliveries{clock};
    platform::ScriptedDevice device{deliveries};
    ProvidedService<platform::Device> deviceInWorld{world, device};
    platform::ScriptedPushMessaging sdk;
    MainThreadWitness witness{sdk};
    Events::BasicEvent* threshold = nullptr;
    Events::StringEvent* messages = nullptr;
    PushMessagingMgr* push = nullptr;
    GameApplication* app = nullptr;
};

}  // namespace

// Each row: whether the SDK answers its dependency check on a worker thread.
TEST(PushRegistration, TheTokenIsRegisteredOnceWhenThePlayedLevelsReachTheThreshold) {
    for (bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "answer on a worker thread" : "answer on the main thread");
        PushWorld run({.answerOnWorkerThread = onWorker});
        CapturedLog log;
        run.push->SetupInfo(run.info, "tx-1");
        run.app->NextLevel();
        run.app->NextLevel();
        run.RunFor(1);
        EXPECT_EQ(run.sdk.Journal().Count("CheckAndFixDependencies"), 0u) << "two levels: below the threshold";

        // The third level raises the threshold channel. Its listener starts the front end, which
        // checks the dependencies, sets its handlers, receives the token and posts the
        // registration.
        run.app->NextLevel();
        ASSERT_TRUE(run.RunUntil([&run] { return !run.Registrations().empty(); }));
        const auto registration = run.Registrations().front();
        EXPECT_EQ(registration.Header("Tarvex-Token"), "<valid>");
        // Compared as text, so the order of the keys counts as well as their values.
        EXPECT_EQ(registration.body, R"({"token":"push-token-0001","platform":"FCM","txUid":"tx-1",)"
                                     R"("bundleId":"com.tarvex.flushgame","country":""})");
        // Holds in both rounds: an answer given on a worker thread must reach the main thread
        // before the handlers are set.
        EXPECT_EQ(run.witness.offMainThread, 0);

        // One more level past the threshold and a direct second start: neither may lead to another
        // dependency check or another registration.
        run.app->NextLevel();
        run.push->OnInitializePushMessenger();
        run.RunFor(1);
        EXPECT_EQ(run.Registrations().size(), 1u);
        EXPECT_EQ(run.sdk.Journal().Count("CheckAndFixDependencies"), 1u);
        EXPECT_FALSE(log.Contains("push-token-0001")) << "the push token is never logged";
    }
}

TEST(PushRegistration, ASetUpWithoutAUserIdTakesTheOneThatComesLater) {
    // The token comes after 1 s, which leaves time at 0.5 s to supply the user id while the start
    // is still under way.
    PushWorld run({.tokenLatency = 1});
    run.push->SetupInfo(run.info, "");
    run.push->OnInitializePushMessenger();
    run.RunFor(0.5);
    run.push->SetupInfo(run.info, "tx-late");
    // An empty id can be filled in later, but the first real one is kept, so this call must not
    // replace tx-late.
    run.push->SetupInfo(run.info, "tx-other");
    ASSERT_TRUE(run.RunUntil([&run] { return !run.Registrations().empty(); }));
    EXPECT_EQ(nlohmann::json::parse(run.Registrations()[0].body)["txUid"], "tx-late");
    EXPECT_EQ(run.push->TXUID(), "tx-late");
}

TEST(PushRegistration, NothingIsRegisteredBeforeTheSetUp) {
    PushWorld run;
    run.push->OnInitializePushMessenger();
    run.RunFor(2);
    // Shows that the start went through and the token arrived, so the empty list below is due to
    // the absent set-up and not to a flow that never ran.
    EXPECT_TRUE(run.push->HasToken());
    EXPECT_TRUE(run.Registrations().empty());
}

TEST(PushRegistration, AnUnavailablePushServiceIsLoggedAndReceivesNothing) {
    PushWorld run({.status = PushDependencyStatus::UNAVAILABLE_UPDATE_REQUIRED});
    CapturedLog log;
    run.push->SetupInfo(run.info, "tx-1");
    run.push->OnInitializePushMessenger();
    run.RunFor(2);
    EXPECT_TRUE(log.Contains("UnavailableUpdateRequired"));
    // Without a token handler no token can come in, so there is nothing to register even though
    // the set-up is complete.
    EXPECT_EQ(run.sdk.Journal().Count("SetTokenReceivedHandler"), 0u);
    EXPECT_TRUE(run.Registrations().empty());
}

TEST(PushRegistration, AFailedRegistrationIsLoggedAndNotRetried) {
    PushWorld run;
    run.server.SetFailure(PushMessagingMgr::PUSH_REGISTER_API,
                          publisher::Failure(publisher::FailureKind::HTTP_STATUS, 500));
    CapturedLog log;
    run.push->SetupInfo(run.info, "tx-1");
    run.push->OnInitializePushMessenger();
    // IsRegistering is false before a registration begins as well as after it ends, so it cannot
    // show the end by itself.
    ASSERT_TRUE(run.RunUntil([&run] { return run.push->IsInitCall() && !run.push->IsRegistering(); }));
    // Gives a second attempt time to appear. The server records the failed request too, hence the
    // count of one.
    run.RunFor(1);
    EXPECT_EQ(run.Registrations().size(), 1u);
    EXPECT_TRUE(log.Contains(PushMessagingMgr::TAG));
    EXPECT_FALSE(log.Contains("push-token-0001"));
}

TEST(PushRegistration, IncomingMessagesAreRaisedWithTheirBody) {
    PushWorld run;
    std::vector<std::string> raised;
    run.messages->Subscribe([&raised](const std::string& body) { raised.push_back(body); });
    // No SetupInfo here: messages are passed on without a user id or server details. The half
    // second that follows lets the message handler be set before the first message is sent.
    run.push->OnInitializePushMessenger();
    run.RunFor(0.5);
    run.sdk.ReceiveMessage({"server", std::string("Your gift is ready")});
    run.sdk.ReceiveMessage({"server", std::nullopt});
    // Early enough to catch the log line, because received messages are handled by the ticks below
    // and not inside ReceiveMessage.
    CapturedLog log;
    run.RunFor(0.1);
    EXPECT_EQ(raised, std::vector<std::string>{"Your gift is ready"});
    EXPECT_TRUE(log.Contains(PushMessagingMgr::MESSAGE_TAG)) << "a data-only message has no body to raise";
}
