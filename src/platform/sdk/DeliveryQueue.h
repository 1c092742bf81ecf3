#pragma once
// How the stand-ins of the device and the SDKs call the game back: every notification is posted
// here with a delay and delivered by Pump(), which the game runs once per frame on the main thread
// (DeliveryPump below). A notification is therefore never delivered inside the call that caused it,
// however short its delay, just as a real SDK answers on a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "platform/sdk/Clock.h"

namespace platform {

class DeliveryQueue {
public:
    // The clock is not owned and must outlive the queue.
    explicit DeliveryQueue(const Clock& clock) : clock(clock) {}

    double Now() const { return clock.Now(); }

    // Runs `fn` at the first Pump whose time is at least now + delaySeconds (a negative delay counts
    // as 0). `owner` tags the entry for CancelOwner; a stand-in cancels its own entries before it dies.
    void Post(const void* owner, double delaySeconds, std::function<void()> fn);
    void CancelOwner(const void* owner);

    // Delivers the entries that are due, earliest first (ties in posting order). Entries posted by
    // the deliveries themselves wait for the next Pump, even with no delay.
    void Pump();
    size_t PendingCount() const { return entries.size(); }

private:
    struct Entry {
        const void* owner;
        std::function<void()> fn;
    };
    using Key = std::pair<double, uint64_t>;  // due time, posting order

    const Clock& clock;
    std::map<Key, Entry> entries;
    uint64_t nextSequence = 0;
};

// Pumps a delivery queue at the start of every frame, so notifications reach the frame's hooks and
// tasks in the frame they are delivered in. The queue is not owned.
class DeliveryPump : public engine::WorldSystem {
public:
    explicit DeliveryPump(DeliveryQueue& queue) : queue(queue) {}
    void OnFrameBegin(engine::World& world) override { queue.Pump(); }

private:
    DeliveryQueue& queue;
};

}  // namespace platform
