#pragma once
// The parameter of a level-play test: a shipped level and the seconds its bot must win it within, and
// the plays a bot must win every time (two seeds, each at two phases of the physics step).
#include <cstdint>
#include <ostream>

struct TimedLevel {
    const char* name;
    float winWithin;
};

inline void PrintTo(const TimedLevel& level, std::ostream* out) { *out << level.name; }

template <class Play>
void ForEverySeedAndPhase(Play&& play) {
    for (const uint64_t seed : {1u, 7u})
        for (const int framesBefore : {0, 1}) play(seed, framesBefore);
}
