/*
 * Plays the push SDK from a script: answers, tokens and messages are posted to the delivery queue
 * under this object's address and run from a later Pump. Token and message handlers are looked up
 * at delivery, so a handler replaced or removed in the meantime is respected.
 */
#include "platform/sdk/ScriptedPushMessaging.h"

namespace platform {

ScriptedPushMessaging::ScriptedPushMessaging(DeliveryQueue& queue, PushScript script)
    : queue(queue), script(std::move(script)) {}

ScriptedPushMessaging::~ScriptedPushMessaging() {
    // Queued callbacks capture this, so they must go before the object does. Joining comes next
    // because destroying a joinable std::thread ends the program.
    queue.CancelOwner(this);
    JoinWorkers();
}

void ScriptedPushMessaging::Record(std::string name, std::string detail) {
    journal.Record(queue.Now(), std::move(name), std::move(detail));
}

void ScriptedPushMessaging::CheckAndFixDependencies(DependencyCallback done) {
    Record("CheckAndFixDependencies");
    if (script.checkNeverAnswers || !done) return;
    // Copied now, so later edits through Script() do not change an answer already under way.
    const PushDependencyStatus status = script.status;
    const bool onWorker = script.answerOnWorkerThread;
    queue.Post(this, script.checkLatency, [this, status, onWorker, done = std::move(done)]() {
        // The worker's callback captures no this, so the thread itself touches no member.
        if (onWorker)
            workers.emplace_back([status, done]() { done(status); });
        else
            done(status);
    });
}

void ScriptedPushMessaging::SetTokenReceivedHandler(TokenHandler handler) {
    Record("SetTokenReceivedHandler");
    tokenHandler = std::move(handler);
    // Setting a handler twice before the token arrives posts two deliveries, and both go to the
    // newer handler.
    if (!tokenHandler || script.token.empty()) return;
    queue.Post(this, script.tokenLatency, [this, token = script.token]() {
        if (!tokenHandler) return;
        Record("TokenDelivered");
        tokenHandler(token);
    });
}

void ScriptedPushMessaging::SetMessageReceivedHandler(MessageHandler handler) {
    Record("SetMessageReceivedHandler");
    messageHandler = std::move(handler);
}

void ScriptedPushMessaging::ReceiveMessage(PushMessage message) {
    queue.Post(this, 0, [this, message = std::move(message)]() {
        if (!messageHandler) {
            Record("MessageLost", message.from);
            return;
        }
        Record("MessageDelivered", message.from);
        messageHandler(message);
    });
}

void ScriptedPushMessaging::JoinWorkers() {
    for (std::thread& t : workers)
        if (t.joinable()) t.join();
    workers.clear();
}

}  // namespace platform
