/*
 * Checks that time stamps are whole milliseconds since the Unix epoch, for fixed time points and
 * for the current time.
 */
#include "shell/persistence/TimeStamp.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using Tarvex::Utils::GetTimeStamp;

TEST(TimeStamp, WholeMillisecondsSinceTheEpoch) {
    // 1,900,999 microseconds are 1900.999 ms; the fraction is dropped, not rounded up to 1901.
    EXPECT_EQ(GetTimeStamp(system_clock::time_point(microseconds(1'900'999))), 1900);
    EXPECT_EQ(GetTimeStamp(sys_days(year(2024) / 3 / 1) + hours(12)), 1'709'294'400'000);

    int64_t before = GetTimeStamp(system_clock::now());
    int64_t now = GetTimeStamp();
    EXPECT_GE(now, before);
    EXPECT_LE(now - before, 1000);
}
