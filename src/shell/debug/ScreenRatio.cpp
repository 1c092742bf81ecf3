/*
 * Works out the pixel size that gives a requested ratio within the real screen.
 */
#include "shell/debug/ScreenRatio.h"

#include <cmath>

std::optional<glm::ivec2> ScreenRatio::SetResolution(float ratioWidth, float ratioHeight, glm::ivec2 screen) {
    // Measured only once, because on later calls `screen` may already be the emulated size.
    if (originalScreenRatio < 0) {
        originalScreenWidth = screen.x;
        originalScreenHeight = screen.y;
        originalScreenRatio = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    }
    const float target = ratioWidth / ratioHeight;
    if (std::fabs(target - originalScreenRatio) <= TOLERANCE * originalScreenRatio) return ResetResolution();
    debugScreenRatio = target;
    // On 1920 x 1080, 9:16 gives 1080 * 0.5625 = 607.5, so 608 x 1080; 21:9 gives 1920 / 2.333, so
    // 1920 x 823.
    if (target < originalScreenRatio)
        return glm::ivec2{static_cast<int>(std::lround(originalScreenHeight * target)), originalScreenHeight};
    return glm::ivec2{originalScreenWidth, static_cast<int>(std::lround(originalScreenWidth / target))};
}

std::optional<glm::ivec2> ScreenRatio::ResetResolution() {
    if (originalScreenRatio < 0 || debugScreenRatio < 0) return std::nullopt;
    debugScreenRatio = -1;
    return glm::ivec2{originalScreenWidth, originalScreenHeight};
}
