#pragma once
// Easing curves: how a tween's progress t (0 to 1, linear in time) maps to its share of the change.
// Every curve gives 0 at t = 0 and 1 at t = 1; OUT_BACK overshoots past 1 on the way.
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class Ease {
    LINEAR,
    IN_QUAD,      // t²
    OUT_QUAD,     // t(2 - t)
    IN_OUT_QUAD,
    IN_CUBIC,     // t³
    OUT_CUBIC,    // 1 - (1 - t)³
    IN_OUT_CUBIC,
    OUT_BACK,     // a little past the end, then back
    OUT_BOUNCE,   // three bounces of falling height
    IN_OUT_SINE,  // (1 - cos πt) / 2
};

// The names data writes ("OUT_QUAD").
const std::vector<std::pair<std::string, int>>& EnumNames(Ease);

// t outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

// The names level data gives the curves ("OUT_QUAD"), so a field of type Ease is data.
const std::vector<std::pair<std::string, int>>& EnumNames(Ease);

}  // namespace engine
