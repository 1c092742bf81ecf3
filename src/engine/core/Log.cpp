#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
LogCapture& Capture() {
    static LogCapture capture;
    return capture;
}
}  // namespace

void Log(LogLevel level, std::string_view line) {
    if (const LogCapture& c = Capture()) {
        c(level, line);
        return;
    }
    const char* prefix = level == LogLevel::ERROR ? "E " : level == LogLevel::WARNING ? "W " : "I ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

LogCapture SetLogCapture(LogCapture capture) {
    LogCapture previous = std::move(Capture());
    Capture() = std::move(capture);
    return previous;
}

}  // namespace engine
