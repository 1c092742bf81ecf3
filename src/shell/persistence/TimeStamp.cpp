/*
 * Converts system clock times to millisecond counts; the form without arguments passes the current
 * time to the other.
 */
#include "shell/persistence/TimeStamp.h"

namespace Tarvex::Utils {

int64_t GetTimeStamp() { return GetTimeStamp(std::chrono::system_clock::now()); }

int64_t GetTimeStamp(std::chrono::system_clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

}  // namespace Tarvex::Utils
