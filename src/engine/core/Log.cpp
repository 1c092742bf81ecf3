/*
 * Hands each line first to the listeners and then to one output: the installed capture, or
 * standard error when there is none. One mutex guards the listener list and its id counter, and it
 * stays locked while listeners run, so a listener must not add or remove listeners.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
LogCapture& Capture() {
    static LogCapture capture;
    return capture;
}

struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, LogListener>> list;
    uint64_t nextId = 1;
};
Listeners& AllListeners() {
    static Listeners listeners;
    return listeners;
}
// Per thread, and tested before the lock is taken: a listener that logs comes back here on the
// same thread, and locking the non-recursive mutex again would hang.
thread_local bool insideListener = false;

void TellListeners(LogLevel level, std::string_view line) {
    if (insideListener) return;
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    insideListener = true;
    for (const auto& [id, listener] : listeners.list) listener(level, line);
    insideListener = false;
}
}  // namespace

void Log(LogLevel level, std::string_view line) {
    TellListeners(level, line);
    if (const LogCapture& c = Capture()) {
        c(level, line);
        return;
    }
    const char* prefix = level == LogLevel::ERROR ? "E " : level == LogLevel::WARNING ? "W " : "I ";
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

LogCapture SetLogCapture(LogCapture capture) {
    LogCapture previous = std::move(Capture());
    Capture() = std::move(capture);
    return previous;
}

uint64_t AddLogListener(LogListener listener) {
    if (!listener) return 0;
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    const uint64_t id = listeners.nextId++;
    listeners.list.emplace_back(id, std::move(listener));
    return id;
}

void RemoveLogListener(uint64_t id) {
    Listeners& listeners = AllListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.list, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
