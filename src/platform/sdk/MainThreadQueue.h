#pragma once
// Hands work from another thread to the main thread. The push SDK may finish its dependency check on
// a worker thread; its completion is posted here and runs on the main thread, where handlers and the
// log may be touched. Post is safe from any thread; Drain runs on the main thread only.
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs everything posted so far, in posting order; work posted meanwhile waits for the next Drain.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> posted;
};

}  // namespace platform
