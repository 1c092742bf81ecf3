#pragma once
// Seeded random source. The engine's own distributions keep sequences identical on every build, so a
// seed reproduces a bot run or a soak test exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t NextU64();
    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max); max when min == max.
    float Range(float min, float max);
    // Uniform integer in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    int RangeInt(int minInclusive, int maxInclusive);

private:
    uint64_t state[4];
};

}  // namespace engine
