#pragma once
// Frame times as the level benchmarks report them: a quantile of the frames' milliseconds and the
// budget of a 60 Hz frame they are shared out of.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Bench {

constexpr double FRAME_BUDGET_MS = 1000.0 / 60;

// The value at `quantile` (0..1) of the frames' times; 0 without frames. Reorders `frameMs`.
inline double Quantile(std::vector<double>& frameMs, double quantile) {
    if (frameMs.empty()) return 0;
    const auto at = frameMs.begin() + static_cast<std::ptrdiff_t>(quantile * static_cast<double>(frameMs.size() - 1));
    std::nth_element(frameMs.begin(), at, frameMs.end());
    return *at;
}

}  // namespace Bench
