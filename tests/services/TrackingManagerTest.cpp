// Tracking's queue, batching, retries and persistence against a scripted HTTP client on virtual time.
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/http/ScriptedHttpClient.h"
#include "platform/storage/AtomicFile.h"
#include "platform/sdk/ScriptedSocialSdk.h"
#include "services/TrackingFixture.h"
#include "support/CapturedLog.h"

using platform::ScriptedHttpClient;

namespace {

// Plays whole runs of the tracking manager: a test scripts replies, sends numbered events, moves
// virtual time forward and then compares the posted batches, the waiting queue and the stored
// file. Sending needs a user id, so tests set one early to let batches go out, or late or not at
// all to make events pile up. The names e0, e1 and so on carry the order, which makes a lost,
// repeated or misplaced event visible. Since the save folder outlives a run, what one run leaves
// in its queue is loaded by the next run of the same test.
constexpr const char* EVENTS_URL = "http://api.test/tracking/event";

class TrackingQueue : public TrackingRuns {
protected:
    // The client is owned by the run once it is handed over; http only points at it and is valid
    // until the next start. Each start brings a new client, so the request journal and the
    // scripted replies begin empty. References to the earlier run's manager are invalid
    // afterwards.
    TrackingManager& StartScripted() {
        auto client = std::make_unique<ScriptedHttpClient>();
        http = client.get();
        return Start(std::move(client));
    }
    void Send(TrackingManager& tracking, int count, int from = 0) {
        for (int i = from; i < from + count; ++i) tracking.SendEvent("e" + std::to_string(i));
    }
    // Names of the events of each batch posted so far.
    std::vector<std::vector<std::string>> Batches() const {
        std::vector<std::vector<std::string>> batches;
        // Usable only while every request so far is an event batch, because each body must have a
        // subMessages list. Tests that also post to other endpoints look at the request journal
        // directly.
        for (const auto& request : http->Journal()) {
            std::vector<std::string> names;
            const auto body = nlohmann::json::parse(request.body);
            for (const auto& event : body["subMessages"]) names.push_back(event["eventName"]);
            batches.push_back(names);
        }
        return batches;
    }
    // The end is not included: Names(5, 7) is e5 and e6.
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i) names.push_back("e" + std::to_string(i));
        return names;
    }
    // A batch in flight is included, since its events stay at the front of the queue until a reply
    // settles them.
    std::vector<std::string> Waiting() {
        std::vector<std::string> names;
        for (const auto& event : run->tracking->GetQueue()) names.push_back(event.eventName);
        return names;
    }
    std::string FileBytes() const {
        std::string bytes;
        platform::ReadFileBytes(saves.Path() / TrackingManager::TRACKING_SAVE, bytes, nullptr);
        return bytes;
    }
    // The queue as the next run would read it from the file.
    std::vector<std::string> Stored() const {
        std::vector<std::string> names;
        for (const auto& event : Tarvex::SDK::TrackingJournal::Read(FileBytes()).events) names.push_back(event.eventName);
        return names;
    }

    ScriptedHttpClient* http = nullptr;
};

}  // namespace

TEST_F(TrackingQueue, FourEventsWaitForTheTimerAndTheFifthSendsAtOnce) {
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    // More replies than the two posts expected: a surplus post would succeed and show up in the
    // count, not as a retry.
    for (int i = 0; i < 6; ++i) http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    Send(tracking, 4);
    // Four events are below the batch size of five, and nine seconds are just short of the
    // ten-second wait, so nothing may go out yet.
    Advance(9);
    EXPECT_TRUE(http->Journal().empty());
    tracking.SendEvent("e4");
    Advance(0.5);
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{Names(0, 5)}));
    Advance(20);
    EXPECT_EQ(http->Journal().size(), 1u) << "the timer was stopped by the full batch";

    // The wait starts anew with these two events. Nothing is posted after 9.5 seconds and the pair
    // is out by 10.5, so no time is carried over from the first batch.
    Send(tracking, 2, 5);
    Advance(9.5);
    EXPECT_EQ(http->Journal().size(), 1u);
    Advance(1);
    ASSERT_EQ(http->Journal().size(), 2u);
    EXPECT_EQ(Batches()[1], Names(5, 7));
}

TEST_F(TrackingQueue, BatchCarriesTheMessageInTheServersKeyOrderAndTheToken) {
    TrackingManager& tracking = StartScripted();
    tracking.SetCFGID("cfg-3");
    tracking.SetTXUID("tx-1");
    http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    tracking.SendEvent("loading_end", "2.5", "L1");
    // A single event does not fill a batch, so the test has to sit out the ten-second wait.
    Advance(11);
    ASSERT_EQ(http->Journal().size(), 1u);
    const auto& request = http->Journal()[0];
    EXPECT_EQ(request.url, EVENTS_URL);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeoutSeconds, 5);
    EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                        std::pair<std::string, std::string>{"Tarvex-Token", "test-token"}),
              request.headers.end());
    // Compared as text, because parsing would hide the order of the keys. The time is the
    // fixture's fixed wall clock, and appVersion is its build version and build number joined with
    // a dash. The session id differs from run to run, so it is taken from the manager.
    EXPECT_EQ(request.body, R"({"bundleId":"","country":"","device":"","platform":"","txUid":"tx-1","osVersion":"",)"
                            R"("txSdkVersion":"0.1.5","subMessages":[{"eventName":"loading_end","value":"2.5",)"
                            R"("timeInMs":1700000000000,"id":")" + tracking.SessionId() +
                                R"(","cfgId":"cfg-3","appVersion":"1.2-7","level":"L1"}]})");
}

TEST_F(TrackingQueue, TwelveEventsQueuedBeforeTheUserIdGoOutAsFiveFiveTwoOneSecondApart) {
    TrackingManager& tracking = StartScripted();
    Send(tracking, 12);
    Advance(30);
    EXPECT_TRUE(http->Journal().empty()) << "no user id yet";
    for (int i = 0; i < 3; ++i) http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    // The user id alone sets the waiting events going, with no new event needed. Twelve events
    // make batches of 5, 5 and 2, seen after 0.5, 1.5 and 2.5 seconds.
    tracking.SetTXUID("tx-1");
    Advance(0.5);
    EXPECT_EQ(http->Journal().size(), 1u);
    Advance(1);
    EXPECT_EQ(http->Journal().size(), 2u);
    Advance(1);
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{Names(0, 5), Names(5, 10), Names(10, 12)}));
    // The last reply and the pause after its batch need time too before the sending flag is down.
    Advance(1);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_FALSE(tracking.IsSendingEvent());
}

TEST_F(TrackingQueue, AFailedBatchGoesBackToTheFrontAndRetriesWithBackOff) {
    struct Case {
        const char* what;
        platform::HttpResponse reply;
    };
    const Case cases[] = {{"network error", ScriptedHttpClient::NetworkError()},
                          {"server error", ScriptedHttpClient::Status(500)},
                          {"wrong token", ScriptedHttpClient::Status(401)}};
    // The cases share one save folder, so each must end with an empty queue; leftovers would be
    // loaded by the next case and shift its batches.
    for (const Case& c : cases) {
        CapturedLog log;
        TrackingManager& tracking = StartScripted();
        tracking.SetTXUID("tx-1");
        // One reply is scripted, for the first post. The retry finds none and fails as well, which
        // is what makes the delay double.
        http->QueueReply(EVENTS_URL, c.reply);
        Send(tracking, 5);
        Advance(0.5);
        // Arrives while the failed batch is waiting for its retry and must end up behind it: e0 to
        // e4, then e5.
        tracking.SendEvent("e5");
        Advance(0.5);
        EXPECT_EQ(Waiting(), Names(0, 6)) << c.what << ": the failed batch is in front, in order";
        EXPECT_EQ(tracking.RetryDelay(), 10) << c.what;
        EXPECT_TRUE(log.Contains(" - Send event Error: ")) << c.what;

        Send(tracking, 5, 6);  // a full batch does not hurry the retry
        // Nine seconds have now passed since the first post, still inside the ten-second delay;
        // the two seconds that follow carry the clock past it.
        Advance(8);
        EXPECT_EQ(http->Journal().size(), 1u) << c.what;
        Advance(2);  // the retry fails too (nothing scripted): the delay doubles
        EXPECT_EQ(http->Journal().size(), 2u) << c.what;
        EXPECT_EQ(tracking.RetryDelay(), 20) << c.what;
        // The second failure came near the tenth second and set a delay of 20, so the third post
        // is due shortly after the thirtieth. This step stops just before it.
        Advance(19);
        EXPECT_EQ(http->Journal().size(), 2u) << c.what;

        for (int i = 0; i < 3; ++i) http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
        // Four seconds cover the rest of the delay and three batches one second apart. The eleven
        // events go out as 5, 5 and 1, after the two failed posts, hence five batches in the
        // journal.
        Advance(4);
        EXPECT_EQ(tracking.RetryDelay(), 0) << c.what;
        EXPECT_TRUE(Waiting().empty()) << c.what;
        const auto batches = Batches();
        ASSERT_EQ(batches.size(), 5u) << c.what;
        EXPECT_EQ(batches[2], Names(0, 5)) << c.what;
        EXPECT_EQ(batches[3], Names(5, 10)) << c.what;
        EXPECT_EQ(batches[4], Names(10, 11)) << c.what;
    }
}

TEST_F(TrackingQueue, BackOffDoublesUpToFiveMinutesAndResumeRetriesAtOnce) {
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    Send(tracking, 5);
    double expected = 10;
    // No reply is scripted, so every post in the loop fails. The delays seen are 10, 20, 40, 80,
    // 160, 300 and 300: doubling 160 would give 320, which the limit cuts to 300.
    for (int failure = 0; failure < 7; ++failure) {
        // The first batch goes out at once because it is full; each later post needs the current
        // delay to run out, plus a little for the reply.
        Advance(failure == 0 ? 0.5 : tracking.RetryDelay() + 0.5);
        EXPECT_EQ(tracking.RetryDelay(), expected);
        expected = std::min(expected * 2, 300.0);
    }
    EXPECT_EQ(tracking.RetryDelay(), 300);
    const size_t sent = http->Journal().size();
    http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    // A resume ignores the 300 seconds still to wait. The reply scripted above then succeeds,
    // which also sets the delay back to 0.
    run->world.SetApplicationPaused(true);
    run->world.SetApplicationPaused(false);
    Advance(0.5);
    EXPECT_EQ(http->Journal().size(), sent + 1);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(tracking.RetryDelay(), 0);
}

TEST_F(TrackingQueue, OfflineEventsWaitAndAreSentOnResume) {
    CapturedLog log;
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    run->device.SetReachability(platform::NetworkReachability::NOT_REACHABLE);
    Send(tracking, 6);
    // Longer than the ten-second wait, so sending is really attempted and turned down for lack of
    // a network, not merely pending.
    Advance(12);
    EXPECT_TRUE(http->Journal().empty());
    EXPECT_TRUE(log.Contains("Cannot send event when you're offline"));
    EXPECT_EQ(Waiting(), Names(0, 6));

    run->device.SetReachability(platform::NetworkReachability::VIA_CARRIER);
    for (int i = 0; i < 2; ++i) http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    // No frame runs between the return of the network and the resume, so the resume is what starts
    // the sending.
    run->world.SetApplicationPaused(true);
    run->world.SetApplicationPaused(false);
    Advance(2);
    EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{Names(0, 5), Names(5, 6)}));
}

TEST_F(TrackingQueue, AFullQueueDropsTheOldestAndCountsEveryDrop) {
    CapturedLog log;
    TrackingManager& tracking = StartScripted();
    // No user id is set, so nothing is in flight and the front of the queue may be dropped. The
    // limit is 3000, so the 3001st and 3002nd events push out e0 and e1.
    Send(tracking, 3002);
    EXPECT_EQ(tracking.GetQueue().size(), 3000u);
    EXPECT_EQ(tracking.GetQueue().front().eventName, "e2");
    EXPECT_EQ(tracking.GetQueue().back().eventName, "e3001");
    EXPECT_EQ(tracking.DroppedEventCount(), 2u);
    EXPECT_TRUE(log.Contains("(2 dropped so far)"));
}

TEST_F(TrackingQueue, TheRepliesThatEndABatchAndTheOnesThatKeepIt) {
    enum Ends { DELIVERED, DROPPED, KEPT };
    // Any 2xx status settles a batch. 400, 413 and 422 blame the request itself, so sending the
    // same body again would be refused again and hold up the events behind it; the batch is
    // dropped and counted. The other replies listed may turn out differently later, so the batch
    // is kept for a retry.
    const std::pair<platform::HttpResponse, Ends> cases[] = {
        {ScriptedHttpClient::Ok("{}"), DELIVERED},    {ScriptedHttpClient::Status(201), DELIVERED},
        {ScriptedHttpClient::Status(204), DELIVERED}, {ScriptedHttpClient::Status(299), DELIVERED},
        {ScriptedHttpClient::Status(400), DROPPED},   {ScriptedHttpClient::Status(413), DROPPED},
        {ScriptedHttpClient::Status(422), DROPPED},   {ScriptedHttpClient::Status(302), KEPT},
        {ScriptedHttpClient::Status(401), KEPT},      {ScriptedHttpClient::Status(404), KEPT},
        {ScriptedHttpClient::Status(408), KEPT},      {ScriptedHttpClient::Status(429), KEPT},
        {ScriptedHttpClient::Status(500), KEPT},      {ScriptedHttpClient::Status(503), KEPT},
        {ScriptedHttpClient::NetworkError("timed out"), KEPT}};
    for (const auto& [reply, ends] : cases) {
        const std::string what = reply.isNetworkError ? "network error" : "status " + std::to_string(reply.status);
        // The old run is ended before the file is removed, so that nothing it writes while closing
        // can bring the file back.
        run.reset();
        std::filesystem::remove(saves.Path() / TrackingManager::TRACKING_SAVE);  // each case starts afresh
        CapturedLog log;
        TrackingManager& tracking = StartScripted();
        tracking.SetTXUID("tx-1");
        http->QueueReply(EVENTS_URL, reply);
        // Five events form the batch and two stay behind, which separates the outcomes: a kept
        // batch leaves e0 to e6 waiting, a settled one leaves e5 and e6. Half a second is too
        // short for the second batch to go out.
        Send(tracking, 7);
        Advance(0.5);
        ASSERT_EQ(http->Journal().size(), 1u) << what;
        EXPECT_EQ(Waiting(), ends == KEPT ? Names(0, 7) : Names(5, 7)) << what;
        EXPECT_EQ(Stored(), Waiting()) << what << ": the file follows the queue";
        // The counter counts events, not batches, so one refused batch adds five.
        EXPECT_EQ(tracking.RefusedEventCount(), ends == DROPPED ? 5u : 0u) << what;
        EXPECT_EQ(tracking.RetryDelay(), ends == KEPT ? 10 : 0) << what;
        EXPECT_EQ(log.Contains("refused a batch of 5 event(s)"), ends == DROPPED) << what;
    }
}

TEST_F(TrackingQueue, EachEventIsOnDiskWhenSendEventReturnsSoAKillLosesNothing) {
    // The file is what a kill leaves behind: after every step it must read back as the queue.
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    const platform::HttpResponse replies[] = {ScriptedHttpClient::Ok("{}"), ScriptedHttpClient::Status(500),
                                              ScriptedHttpClient::Status(400), ScriptedHttpClient::NetworkError()};
    int next = 0;
    // Replies repeat every 4 steps, event counts (1 to 7) every 7 and frame counts (1 to 5) every
    // 5, so no combination occurs twice in 40 steps. Events therefore arrive before, during and
    // after batches with different outcomes.
    for (int step = 0; step < 40; ++step) {
        // A reply may be used in a later step than the one that queued it, because a failed batch
        // holds back sending for several steps.
        http->QueueReply(EVENTS_URL, replies[step % 4]);
        for (int i = 0; i < 1 + step % 7; ++i) {
            tracking.SendEvent("e" + std::to_string(next++), "v", "L" + std::to_string(step));
            ASSERT_EQ(Stored(), Waiting()) << "right after e" << next - 1;
        }
        for (int frame = 0; frame < 1 + step % 5; ++frame) {
            run->world.Tick(0.25f);
            ASSERT_EQ(Stored(), Waiting()) << "step " << step << ", frame " << frame;
        }
    }
    // A kill now: the next run starts from the file alone.
    const std::deque<Tarvex::SDK::TrackingEvent> waiting = tracking.GetQueue();
    // With an empty queue the comparison at the end would hold even if nothing had been stored.
    ASSERT_FALSE(waiting.empty());
    // Taken while the run is still alive. Ending the run is an orderly close that may write the
    // file again, so these bytes are put back afterwards to leave what a kill would have left.
    const std::string atKill = FileBytes();
    run.reset();
    std::ofstream(saves.Path() / TrackingManager::TRACKING_SAVE, std::ios::binary | std::ios::trunc) << atKill;
    // Whole events are compared here, not just names.
    EXPECT_EQ(StartScripted().GetQueue(), waiting);
}

TEST_F(TrackingQueue, AFullQueueWithABatchInFlightDropsTheOldestWaitingEvent) {
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    Send(tracking, 5);  // goes out at once; its reply comes with the next frame
    // No frame may run before the next sends: the reply would arrive and the batch would no longer
    // be in flight.
    ASSERT_TRUE(tracking.IsSendingEvent());
    // The limit counts waiting events only, not the five in flight. Sending e5 to e3005 makes 3001
    // waiting, one too many, so e5 goes and the queue holds 3005 events in all. Dropping from the
    // very front would remove an event whose batch is still awaiting its reply.
    Send(tracking, static_cast<int>(TrackingManager::MAX_QUEUE) + 1, 5);
    EXPECT_EQ(tracking.DroppedEventCount(), 1u);
    EXPECT_EQ(tracking.GetQueue()[4].eventName, "e4");
    EXPECT_EQ(tracking.GetQueue()[5].eventName, "e6") << "e5 was the oldest waiting event";
    EXPECT_EQ(Stored(), Waiting());
}

TEST_F(TrackingQueue, TextsThatAreNotUtf8AreWrittenReplacedAndNeverStopTheQueue) {
    TrackingManager& tracking = StartScripted();
    tracking.SetCFGID("cfg-\xC3");
    http->QueueReply(EVENTS_URL, ScriptedHttpClient::Ok("{}"));
    tracking.SendEvent("loading_end", "\xFF\xFE");
    tracking.SendEvent("name-\xF0\x9F", "", "level-\x80");
    // Set last, so that both events are already queued and leave together in one batch, with the
    // bad user id in the same body.
    tracking.SetTXUID("tx-\xFF");
    Advance(0.5);
    ASSERT_EQ(http->Journal().size(), 1u);
    const auto& request = http->Journal()[0];
    EXPECT_NE(std::find(request.headers.begin(), request.headers.end(),
                        std::pair<std::string, std::string>{"Content-Type", "application/json"}),
              request.headers.end());
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << request.body;
    EXPECT_EQ(body["txUid"], "tx-\uFFFD");
    EXPECT_EQ(body["subMessages"][0]["value"], "\uFFFD\uFFFD");
    EXPECT_EQ(body["subMessages"][0]["cfgId"], "cfg-\uFFFD");
    EXPECT_EQ(body["subMessages"][1]["level"], "level-\uFFFD");
    EXPECT_TRUE(Waiting().empty());

    // Kept across a restart too: the file was written whatever the bytes.
    tracking.SetTXUID("");
    // The empty user id set before this holds the event back, so it is still in the queue when the
    // next run starts.
    tracking.SendEvent("later", "\xFE");
    StartScripted();
    ASSERT_EQ(Waiting(), std::vector<std::string>{"later"});
    // The value was replaced when the file was written, so the new run holds U+FFFD and not the
    // original byte.
    EXPECT_EQ(run->tracking->GetQueue()[0].value, "\uFFFD");
}

TEST_F(TrackingQueue, APauseOfMoreThanAMinuteStartsANewSession) {
    TrackingManager& tracking = StartScripted();
    const std::string first = tracking.SessionId();
    EXPECT_EQ(first.size(), 36u);
    for (auto [pauseMs, sameSession] : {std::pair<int64_t, bool>{59'000, true}, {61'000, false}}) {
        const std::string before = tracking.SessionId();
        run->world.SetApplicationPaused(true);
        // The manager reads this variable through its clock function, so the wall time moves
        // during the pause without a frame being run.
        wallMs += pauseMs;
        run->world.SetApplicationPaused(false);
        // Compared with the session just before this pause, not with the first one. 59 and 61
        // seconds lie on either side of the one-minute limit.
        EXPECT_EQ(tracking.SessionId() == before, sameSession) << pauseMs;
    }
}

TEST_F(TrackingQueue, EventsAreMirroredToTheSocialSdkWithTheirNumber) {
    TrackingManager& tracking = StartScripted();
    platform::ScriptedSocialSdk social(run->deliveries);
    // The services are set as a whole, so the HTTP client and the clock are passed again along
    // with the social SDK.
    tracking.SetServices({&run->http->Client(), &social, nullptr, [this] { return wallMs; }});
    bool active = false;
    tracking.SocialAppActive([&] { active = true; });
    // The activation is reported through the delivery queue, which needs frames to run; events are
    // sent only after it has arrived.
    Advance(0.5);
    ASSERT_TRUE(active);
    EXPECT_EQ(social.ActivationCount(), 1);
    tracking.SendEvent("loading_end", "2.5");
    tracking.SendEvent("named", "abc");
    ASSERT_EQ(social.AppEvents().size(), 2u);
    // The text 2.5 becomes a number for the SDK. A text such as abc does not, and its event is
    // still mirrored, without a value.
    EXPECT_EQ(social.AppEvents()[0].value, 2.5);
    EXPECT_FALSE(social.AppEvents()[1].value.has_value());
}

TEST_F(TrackingQueue, CrossPromotionEventsUseTheirOwnEndpointAndAreNotStored) {
    TrackingManager& tracking = StartScripted();
    tracking.SetTXUID("tx-1");
    http->QueueReply("http://api.test/tracking/xpromo", ScriptedHttpClient::Ok("{}"));
    tracking.SendCrossPromoEvent("impression_cross_promo", "campaign-4");
    tracking.SendEvent("e0");
    EXPECT_EQ(tracking.GetCrossPromoQueue().size(), 1u);
    EXPECT_EQ(Stored(), std::vector<std::string>{"e0"}) << "only the main queue is stored";
    // Pausing and resuming sends the promotion event without waiting for a timer.
    run->world.SetApplicationPaused(true);
    run->world.SetApplicationPaused(false);
    Advance(0.5);
    const auto& sent = http->Journal();
    // Counted by address, because the resume may also post the ordinary event e0, for which no
    // reply is scripted.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const platform::HttpRequest& r) { return r.url == "http://api.test/tracking/xpromo"; }),
              1);
    EXPECT_TRUE(tracking.GetCrossPromoQueue().empty());
}

TEST_F(TrackingQueue, AnImpressionIsPostedUpToThreeTimes) {
    const std::string url = "http://api.test/tracking/impression";
    // Pairs of scripted failures and expected posts. One failure is followed by a successful
    // second post; with five failures the posts stop at three, leaving two failures and the good
    // reply unused.
    for (auto [failures, expectedPosts] : {std::pair<int, size_t>{0, 1}, {1, 2}, {5, 3}}) {
        TrackingManager& tracking = StartScripted();
        for (int i = 0; i < failures; ++i) http->QueueReply(url, ScriptedHttpClient::Status(500));
        http->QueueReply(url, ScriptedHttpClient::Ok("{}"));
        Tarvex::SDK::TrackingImpressionEvent impression;
        impression.adUnitId = "unit-1";
        impression.revenue = 0.25;
        // No user id is set in this test: unlike event batches, an impression goes out without
        // one.
        tracking.SendImpressionData(impression);
        Advance(3);
        ASSERT_EQ(http->Journal().size(), expectedPosts) << failures;
        EXPECT_EQ(http->Journal()[0].timeoutSeconds, 30);
        // rfind with position 0 matches only at the very start, so this checks that the body
        // begins with these keys in this order.
        EXPECT_EQ(http->Journal()[0].body.rfind(R"({"adUnitId":"unit-1","adUnitName":"","adUnit":"",)", 0), 0u);
    }
}
