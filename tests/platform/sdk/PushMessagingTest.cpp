/*
 * Plays a scripted push service through its dependency check, its token and its messages. The
 * script is set before the call it shapes; Run then moves virtual time and pumps the queue, which
 * brings the answer to the callback. One check is scripted to answer on a worker thread instead,
 * and a MainThreadQueue carries its result back. Messages that found no handler are read from the
 * journal.
 */
#include "platform/sdk/ScriptedPushMessaging.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/sdk/MainThreadQueue.h"

using platform::PushDependencyStatus;

namespace {

// The members are declared in order of dependence: the queue is built on the clock and push on the
// queue, and they are destroyed in reverse.
struct PushFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::DeliveryQueue queue{clock};
    platform::ScriptedPushMessaging push{queue};

    // The clock moves before the pump, so entries falling due within these seconds are delivered
    // before Run returns. Run(0) delivers what is already due.
    void Run(double seconds) {
        clock.Advance(seconds);
        queue.Pump();
    }
};

}  // namespace

TEST_F(PushFixture, DependencyCheckAnswersOnTheMainThreadAfterItsLatency) {
    push.Script().status = PushDependencyStatus::UNAVAILABLE_UPDATE_REQUIRED;
    push.Script().checkLatency = 1;
    std::optional<PushDependencyStatus> answer;
    std::thread::id answeredOn;
    push.CheckAndFixDependencies([&](PushDependencyStatus s) {
        answer = s;
        answeredOn = std::this_thread::get_id();
    });
    Run(0.5);
    EXPECT_FALSE(answer);
    Run(0.5);
    EXPECT_EQ(answer, PushDependencyStatus::UNAVAILABLE_UPDATE_REQUIRED);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(PushFixture, DependencyCheckScriptedOnAWorkerReallyAnswersOffTheMainThread) {
    push.Script().answerOnWorkerThread = true;
    platform::MainThreadQueue toMain;
    std::atomic<bool> workerWasOther{false};
    std::optional<PushDependencyStatus> handled;
    const auto mainId = std::this_thread::get_id();
    push.CheckAndFixDependencies([&](PushDependencyStatus s) {
        // This runs on the worker, so the flag is atomic, while the plain optional is written only
        // by the work that Drain runs on the test's thread.
        workerWasOther = std::this_thread::get_id() != mainId;
        toMain.Post([&handled, s] { handled = s; });
    });
    Run(1);
    // Waits for the worker's callback to finish; without it the flag could be read, and the queue
    // drained, before the answer was posted.
    push.JoinWorkers();
    EXPECT_TRUE(workerWasOther);
    EXPECT_FALSE(handled);  // nothing has touched main-thread state yet
    toMain.Drain();
    EXPECT_EQ(handled, PushDependencyStatus::AVAILABLE);
}

TEST_F(PushFixture, AHangingCheckNeverAnswers) {
    push.Script().checkNeverAnswers = true;
    bool answered = false;
    push.CheckAndFixDependencies([&](PushDependencyStatus) { answered = true; });
    Run(3600);
    EXPECT_FALSE(answered);
    EXPECT_EQ(push.Journal().Count("CheckAndFixDependencies"), 1u);
}

TEST_F(PushFixture, TokenArrivesOnlyToAHandlerAndAfterItsLatency) {
    push.Script().tokenLatency = 2;
    std::string token;
    push.SetTokenReceivedHandler([&](const std::string& t) { token = t; });
    Run(1.5);
    EXPECT_TRUE(token.empty());
    Run(0.5);
    EXPECT_EQ(token, "push-token-0001");

    // This second instance shares the fixture's queue, so Run drives it as well.
    platform::ScriptedPushMessaging noToken{queue, {.token = ""}};
    bool called = false;
    noToken.SetTokenReceivedHandler([&](const std::string&) { called = true; });
    Run(10);
    EXPECT_FALSE(called);
}

TEST_F(PushFixture, MessagesReachTheHandlerSetAtDeliveryOrAreLost) {
    push.ReceiveMessage({"early", "lost"});
    // No handler is set when the queue is pumped, so the message is journaled as lost under its
    // first field. It is not kept for later: the handler set below gets two messages, not three.
    Run(0);
    EXPECT_EQ(push.Journal().DetailsOf("MessageLost"), std::vector<std::string>{"early"});

    std::vector<std::optional<std::string>> bodies;
    push.SetMessageReceivedHandler([&](const platform::PushMessage& m) { bodies.push_back(m.notificationBody); });
    push.ReceiveMessage({"server", "Your gift is ready"});
    push.ReceiveMessage({"server", std::nullopt});  // data-only: no notification body to read
    EXPECT_TRUE(bodies.empty());
    Run(0);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "Your gift is ready");
    EXPECT_FALSE(bodies[1]);
}
