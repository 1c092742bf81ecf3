/*
 * Maps a tween's linear progress to its eased share with one closed formula per curve, and lists
 * the names that data uses for the curves. EaseValue keeps no state, so it can be called for any t
 * in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Four parabolas, the first three reaching 1 where the next takes over. The last gives 7.5625 *
// 0.04545² + 0.984375 = 1 at t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

// The unnamed argument only picks the overload. The numbers must follow the order of the
// enumerators.
const std::vector<std::pair<std::string, int>>& EnumNames(Ease) {
    static const std::vector<std::pair<std::string, int>> names{
        {"LINEAR", 0},     {"IN_QUAD", 1},      {"OUT_QUAD", 2}, {"IN_OUT_QUAD", 3},  {"IN_CUBIC", 4},
        {"OUT_CUBIC", 5},  {"IN_OUT_CUBIC", 6}, {"OUT_BACK", 7}, {"OUT_BOUNCE", 8}, {"IN_OUT_SINE", 9}};
    return names;
}

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return t * (2 - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::IN_OUT_CUBIC: {
            const float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::OUT_BACK: {
            // This amount peaks near 1.1 at about t = 0.58.
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
        case Ease::OUT_BOUNCE: return OutBounce(t);
        case Ease::IN_OUT_SINE: return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
    }
    // Reached only by a value that is no enumerator; it acts as linear.
    return t;
}

}  // namespace engine
