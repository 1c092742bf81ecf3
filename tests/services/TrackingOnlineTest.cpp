// Tracking against the publisher test server over loopback, with the timers shortened.
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/http/CurlHttpClient.h"
#include "publisher-server/PublisherServer.h"
#include "services/TrackingFixture.h"
#include "shell/persistence/SaveFiles.h"

using publisher::Failure;
using publisher::FailureKind;

namespace {

// Checks that tracking events reach a publisher server over real loopback sockets and that none is
// lost when requests fail or the game restarts. The fixture owns the server, points the game info
// at it and lets a StartOnline call stand for a launch of the game; RunUntil then ticks that
// launch's world until a condition holds. Delivered works out what got through from the server's
// record of requests, which holds the failed ones too. The tests set a failure before starting,
// send events, wait on Idle or on request counts, and then compare bodies and counts.
class TrackingOnline : public TrackingRuns {
protected:
    TrackingOnline() {
        EXPECT_TRUE(server.Start());
        // The server is started first, then its address goes into apiURL in Base64 form.
        info.apiURL = Tarvex::Utils::EncodeBase64(server.BaseUrl());
        timings = {0.2, 0.01, 0.05, 0.2, 60};
    }
    TrackingManager& StartOnline() {
        TrackingManager& tracking = Start(std::make_unique<platform::CurlHttpClient>());
        tracking.SetTXUID("tx-1");
        return tracking;
    }
    // Reads `run` at the time of the call, so after a second StartOnline it drives the new world.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 10) {
        return loopback::RunFramesUntil(run->world, done, limitSeconds);
    }
    // How often each event reached the server in a batch it accepted; `failsEveryOther`: the 1st, 3rd...
    // request since the failure was set were refused.
    std::map<std::string, int> Delivered(bool failsEveryOther = false, size_t from = 0) const {
        std::map<std::string, int> seen;
        const auto requests = server.Requests("tracking/event");
        for (size_t i = from; i < requests.size(); ++i) {
            // Goes by the index in the whole record, so 0, 2, 4 are skipped whatever `from` is.
            // That matches the refusals only if the failure was set before the first request.
            if (failsEveryOther && i % 2 == 0) continue;
            const auto body = nlohmann::json::parse(requests[i].body);
            for (const auto& event : body["subMessages"]) ++seen[event["eventName"].get<std::string>()];
        }
        return seen;
    }
    bool Idle() const {
        return run->tracking->GetQueue().empty() && !run->tracking->IsSendingEvent();
    }

    publisher::PublisherServer server{{loopback::TOKEN, ""}};
};

}  // namespace

TEST_F(TrackingOnline, EventsArePostedAndAFailedBatchIsSentAgain) {
    server.SetFailure("tracking/event", Failure(FailureKind::HTTP_STATUS, 500, 0, 1));
    TrackingManager& tracking = StartOnline();
    // Seven events make one batch of five and one of two. With the first batch refused once, the
    // requests are e0 to e4, e0 to e4 again, then e5 and e6.
    for (int i = 0; i < 7; ++i) tracking.SendEvent("e" + std::to_string(i), "", "L" + std::to_string(i));
    ASSERT_TRUE(RunUntil([&] { return Idle() && server.Requests("tracking/event").size() >= 3; }));
    const auto requests = server.Requests("tracking/event");
    ASSERT_EQ(requests.size(), 3u) << "failed 5, then 5 again, then 2";
    EXPECT_EQ(requests[0].body, requests[1].body) << "the same batch, in the same order";
    EXPECT_EQ(requests[0].Header("Tarvex-Token"), "<valid>");
    const auto last = nlohmann::json::parse(requests[2].body);
    EXPECT_EQ(last["txUid"], "tx-1");
    ASSERT_EQ(last["subMessages"].size(), 2u);
    EXPECT_EQ(last["subMessages"][1]["eventName"], "e6");
    EXPECT_EQ(last["subMessages"][1]["level"], "L6");
}

TEST_F(TrackingOnline, EventsSurviveAPauseAndARestartWhileTheServerIsDown) {
    server.SetFailure("tracking/event", Failure(FailureKind::RESET));
    TrackingManager& first = StartOnline();
    for (int i = 0; i < 6; ++i) first.SendEvent("e" + std::to_string(i));
    // A second request means the first batch failed and was tried again, so the events are still
    // unsent when the pause comes.
    ASSERT_TRUE(RunUntil([&] { return server.Requests("tracking/event").size() >= 2; }));
    run->world.SetApplicationPaused(true);
    EXPECT_TRUE(Tarvex::Utils::IsSaveFileExist(&run->world, TrackingManager::TRACKING_SAVE));

    server.ClearFailures();
    // Requests that were reset stay in the record, so the count marks where the second run begins.
    // Six events need two batches, five and one, hence `before + 2` below.
    const size_t before = server.Requests("tracking/event").size();
    TrackingManager& second = StartOnline();
    ASSERT_TRUE(RunUntil([&] { return Idle() && server.Requests("tracking/event").size() >= before + 2; }));
    EXPECT_EQ(Delivered(false, before).size(), 6u);
    run->world.SetApplicationPaused(true);
    EXPECT_FALSE(Tarvex::Utils::IsSaveFileExist(&run->world, TrackingManager::TRACKING_SAVE));
    (void)second;
}

TEST_F(TrackingOnline, WithEveryOtherBatchRefusedAndARestartMidwayEveryEventArrives) {
    server.SetFailure("tracking/event", Failure(FailureKind::HTTP_STATUS, 500, 0, -1, 2));
    constexpr int EVENTS_PER_RUN = 150;
    int next = 0;
    for (int runIndex = 0; runIndex < 2; ++runIndex) {
        TrackingManager& tracking = StartOnline();
        for (int i = 0; i < EVENTS_PER_RUN; ++i) {
            tracking.SendEvent("e" + std::to_string(next++));
            // One frame for every three events, 50 frames a run, so sending overlaps with
            // queueing.
            if (i % 3 == 0) run->world.Tick(1.0f / 60);
        }
        if (runIndex == 0) {
            // Restart while about half of the first run's events are still waiting or in flight.
            ASSERT_TRUE(RunUntil([&] { return Delivered(true).size() >= EVENTS_PER_RUN / 2; }));
        }
    }
    ASSERT_TRUE(RunUntil([&] { return Idle() && Delivered(true).size() == 2 * EVENTS_PER_RUN; }, 30));
    const auto delivered = Delivered(true);
    int copies = 0;
    for (int i = 0; i < 2 * EVENTS_PER_RUN; ++i) {
        const auto it = delivered.find("e" + std::to_string(i));
        // Stops the test at the first missing event, so the "0 lost" printed below holds whenever
        // that line is reached.
        ASSERT_NE(it, delivered.end()) << "lost e" << i;
        // The map counts copies, so the sum can pass 300 when an event arrived in two accepted
        // batches. Copies are recorded but do not fail the test; a lost event does.
        copies += it->second;
    }
    const size_t batches = server.Requests("tracking/event").size();
    RecordProperty("events", 2 * EVENTS_PER_RUN);
    RecordProperty("batches", static_cast<int>(batches));
    // The first request is refused, so an odd count has one refusal more: 5 batches give 3
    // refused, 4 give 2.
    RecordProperty("refusedBatches", static_cast<int>((batches + 1) / 2));
    RecordProperty("duplicates", copies - 2 * EVENTS_PER_RUN);
    std::printf("tracking run: %d events, %zu batches posted, %zu refused, %d delivered, %d duplicates, 0 lost\n",
                2 * EVENTS_PER_RUN, batches, (batches + 1) / 2, copies, copies - 2 * EVENTS_PER_RUN);
}

TEST_F(TrackingOnline, EventsWithBytesThatAreNotUtf8ReachTheCheckingServerAndSurviveARestart) {
    server.SetFailure("tracking/event", Failure(FailureKind::RESET));
    TrackingManager& first = StartOnline();
    // Neither FF FE nor a C3 without a following byte is valid UTF-8, so each event has a bad
    // level and the odd ones a bad second argument too.
    for (int i = 0; i < 14; ++i) first.SendEvent("e" + std::to_string(i), i % 2 ? "\xFF\xFE" : "2.5", "L\xC3");
    ASSERT_TRUE(RunUntil([&] { return server.Requests("tracking/event").size() >= 1; }));

    server.ClearFailures();
    const size_t before = server.Requests("tracking/event").size();
    TrackingManager& second = StartOnline();
    ASSERT_TRUE(RunUntil([&] { return Idle() && Delivered(false, before).size() == 14; }));
    EXPECT_EQ(second.RefusedEventCount(), 0u) << "the server took every batch";
    const auto body = nlohmann::json::parse(server.Requests("tracking/event").back().body);
    // The stray C3 byte arrives as U+FFFD, the Unicode replacement character. Raw, it would have
    // made the JSON parse above throw.
    EXPECT_EQ(body["subMessages"][0]["level"], "L\uFFFD");
}
