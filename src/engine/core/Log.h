#pragma once
// The engine's log: one line per call, to standard error unless a capture is installed (tests, the
// headless launcher's report). Every layer above writes through here. Listeners (the debug console)
// hear every line as well, whatever the output.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

void Log(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view line) { Log(LogLevel::INFO, line); }
inline void LogWarning(std::string_view line) { Log(LogLevel::WARNING, line); }
inline void LogError(std::string_view line) { Log(LogLevel::ERROR, line); }

using LogCapture = std::function<void(LogLevel, std::string_view)>;
// Replaces the output; an empty function restores standard error. Returns the previous capture.
LogCapture SetLogCapture(LogCapture capture);

// A listener hears every line, on the thread that logs it, beside the output. Lines that a listener
// logs itself reach the output but no listener, so a listener never hears its own words. Returns
// the id that removes it; 0 for an empty function.
using LogListener = std::function<void(LogLevel, std::string_view)>;
uint64_t AddLogListener(LogListener listener);
void RemoveLogListener(uint64_t id);

}  // namespace engine
