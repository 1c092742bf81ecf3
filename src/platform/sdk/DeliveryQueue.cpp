/*
 * Callbacks sit in a map sorted by due time and then posting number, so Pump scans from the front
 * and stops at the first entry that is not yet due.
 */
#include "platform/sdk/DeliveryQueue.h"

#include <algorithm>

namespace platform {

void DeliveryQueue::Post(const void* owner, double delaySeconds, std::function<void()> fn) {
    const double due = clock.Now() + std::max(0.0, delaySeconds);
    entries.emplace(Key{due, nextSequence++}, Entry{owner, std::move(fn)});
}

void DeliveryQueue::CancelOwner(const void* owner) {
    std::erase_if(entries, [owner](const auto& item) { return item.second.owner == owner; });
}

void DeliveryQueue::Pump() {
    const double now = clock.Now();
    // Numbers from here on belong to entries posted during this Pump.
    const uint64_t postedBefore = nextSequence;
    // Looked up afresh after every delivery: a delivery may cancel or post entries.
    for (;;) {
        auto it = entries.begin();
        while (it != entries.end() && it->first.first <= now && it->first.second >= postedBefore) ++it;
        if (it == entries.end() || it->first.first > now) return;
        // Moved out and erased before the call, since the callback may itself cancel its owner's
        // entries.
        std::function<void()> fn = std::move(it->second.fn);
        entries.erase(it);
        if (fn) fn();
    }
}

}  // namespace platform
