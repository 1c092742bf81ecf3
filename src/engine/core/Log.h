#pragma once
// The engine's log: one line per call, to standard error unless a capture is installed (tests, the
// headless launcher's report). Every layer above writes through here.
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

}  // namespace engine
