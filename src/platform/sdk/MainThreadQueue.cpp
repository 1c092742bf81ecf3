/*
 * Carries callbacks between threads in one vector guarded by a mutex.
 */
#include "platform/sdk/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // The callbacks run unlocked, because one that calls Post would otherwise lock the mutex
        // twice.
        batch.swap(posted);
    }
    for (auto& fn : batch)
        if (fn) fn();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return posted.empty();
}

}  // namespace platform
