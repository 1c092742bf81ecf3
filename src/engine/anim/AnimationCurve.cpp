#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// The slope of the curve at key i (Fritsch and Carlson): 0 at a turning key, otherwise the harmonic
// mean of the two neighbouring chords' slopes, which keeps every piece within its keys' values; the
// end keys take their one chord's slope.
float SlopeAt(const std::vector<glm::vec2>& keys, size_t i) {
    auto chord = [&](size_t a) {
        const float dt = keys[a + 1].x - keys[a].x;
        return dt > 0 ? (keys[a + 1].y - keys[a].y) / dt : 0.0f;
    };
    if (i == 0) return chord(0);
    if (i + 1 == keys.size()) return chord(i - 1);
    const float before = chord(i - 1);
    const float after = chord(i);
    if (before * after <= 0) return 0;
    return 2 / (1 / before + 1 / after);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const glm::vec2& key) { return t < key.x; });
    const size_t i = static_cast<size_t>(after - keys.begin()) - 1;
    const glm::vec2 a = keys[i];
    const glm::vec2 b = keys[i + 1];
    const float span = b.x - a.x;
    if (span <= 0) return b.y;
    const float s = (time - a.x) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite between the two keys with their slopes.
    return (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * span * SlopeAt(keys, i) + (-2 * s3 + 3 * s2) * b.y +
           (s3 - s2) * span * SlopeAt(keys, i + 1);
}

void AnimationCurve::Describe(TypeBuilder& t) { t.Field<&AnimationCurve::keys>("keys"); }

}  // namespace engine
