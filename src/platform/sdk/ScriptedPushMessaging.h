#pragma once
// The push SDK's stand-in. The dependency check answers the scripted status after a latency, either
// on the main thread through the delivery queue or, when scripted so, on a real worker thread started
// at that moment; the token arrives a scripted time after a token handler is set; messages are pushed
// by the test. The journal holds "CheckAndFixDependencies", "SetTokenReceivedHandler",
// "SetMessageReceivedHandler", "TokenDelivered" and "MessageDelivered"/"MessageLost".
#include <thread>
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/sdk/PushMessaging.h"

namespace platform {

struct PushScript {
    PushDependencyStatus status = PushDependencyStatus::AVAILABLE;
    bool checkNeverAnswers = false;
    bool answerOnWorkerThread = false;
    double checkLatency = 0.1;   // seconds from the check to its answer
    std::string token = "push-token-0001";  // empty: no token is ever reported
    double tokenLatency = 0.5;   // seconds from setting a token handler to the token
};

class ScriptedPushMessaging : public PushMessaging {
public:
    // The queue is not owned and must outlive this stand-in.
    explicit ScriptedPushMessaging(DeliveryQueue& queue, PushScript script = {});
    ~ScriptedPushMessaging() override;  // joins its worker threads

    PushScript& Script() { return script; }
    // Delivers `message` to the message handler on the next Pump (or drops it when none is set then).
    void ReceiveMessage(PushMessage message);
    // Waits until every worker thread started so far has finished its answer.
    void JoinWorkers();
    const CallJournal& Journal() const { return journal; }

    void CheckAndFixDependencies(DependencyCallback done) override;
    void SetTokenReceivedHandler(TokenHandler handler) override;
    void SetMessageReceivedHandler(MessageHandler handler) override;

private:
    void Record(std::string name, std::string detail = {});

    DeliveryQueue& queue;
    PushScript script;
    CallJournal journal;
    TokenHandler tokenHandler;
    MessageHandler messageHandler;
    std::vector<std::thread> workers;
};

}  // namespace platform
