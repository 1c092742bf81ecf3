/*
 * Models an SDK that becomes usable only when its posted initialisation is delivered. Until then
 * activations and events are only journalled; afterwards they are counted and stored as well.
 */
#include "platform/sdk/ScriptedSocialSdk.h"

#include <sstream>

namespace platform {

ScriptedSocialSdk::ScriptedSocialSdk(DeliveryQueue& queue, SocialScript script) : queue(queue), script(script) {}

void ScriptedSocialSdk::Record(std::string name, std::string detail) {
    journal.Record(queue.Now(), std::move(name), std::move(detail));
}

void ScriptedSocialSdk::Initialize(std::function<void()> done) {
    Record("Initialize");
    if (script.initializeNeverCompletes) return;
    queue.Post(this, script.initializeLatency, [this, done = std::move(done)]() {
        // Set before done runs, so done can already activate the app or log events.
        initialized = true;
        Record("Initialized");
        if (done) done();
    });
}

void ScriptedSocialSdk::ActivateApp() {
    if (!initialized) {
        Record("ActivateAppBeforeInitialize");
        return;
    }
    Record("ActivateApp");
    ++activations;
}

void ScriptedSocialSdk::LogAppEvent(const std::string& name, std::optional<double> value) {
    std::ostringstream detail;
    detail << name;
    // A value of 3 for "level" gives "level=3". The stream keeps six significant digits, while the
    // stored event keeps the exact number.
    if (value) detail << '=' << *value;
    if (!initialized) {
        Record("LogAppEventBeforeInitialize", detail.str());
        return;
    }
    Record("LogAppEvent", detail.str());
    appEvents.push_back({name, value});
}

}  // namespace platform
