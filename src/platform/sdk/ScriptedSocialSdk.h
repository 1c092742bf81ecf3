#pragma once
// The social SDK's stand-in: Initialize completes after a scripted latency, or never. Journal:
// "Initialize", "Initialized", "ActivateApp", "LogAppEvent" (detail: name, or name=value); the real
// SDK refuses activations and events before it is initialised, so those are journalled as
// "ActivateAppBeforeInitialize" and "LogAppEventBeforeInitialize" and dropped.
#include <vector>

#include "platform/sdk/CallJournal.h"
#include "platform/sdk/DeliveryQueue.h"
#include "platform/sdk/SocialSdk.h"

namespace platform {

struct SocialScript {
    bool initializeNeverCompletes = false;
    double initializeLatency = 0.2;  // seconds
};

struct LoggedAppEvent {
    std::string name;
    std::optional<double> value;
};

class ScriptedSocialSdk : public SocialSdk {
public:
    // The queue is not owned and must outlive this stand-in.
    explicit ScriptedSocialSdk(DeliveryQueue& queue, SocialScript script = {});
    ~ScriptedSocialSdk() override { queue.CancelOwner(this); }

    SocialScript& Script() { return script; }
    int ActivationCount() const { return activations; }
    const std::vector<LoggedAppEvent>& AppEvents() const { return appEvents; }
    const CallJournal& Journal() const { return journal; }

    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> value) override;

private:
    void Record(std::string name, std::string detail = {});

    DeliveryQueue& queue;
    SocialScript script;
    CallJournal journal;
    bool initialized = false;
    int activations = 0;
    std::vector<LoggedAppEvent> appEvents;
};

}  // namespace platform
