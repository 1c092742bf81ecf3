#pragma once
#include <chrono>
#include <cstdint>

namespace Tarvex::Utils {

// Whole milliseconds since 1970-01-01 00:00:00 UTC, the fraction cut off: now, or at `at`.
int64_t GetTimeStamp();
int64_t GetTimeStamp(std::chrono::system_clock::time_point at);

}  // namespace Tarvex::Utils
