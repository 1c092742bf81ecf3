#pragma once
// The ease-out quad of pin travels and shrinking characters: fast at first, settling at b.
#include <glm/glm.hpp>

namespace PullThePinGame {

// a + (b - a) t (2 - t), t in [0, 1].
inline float EaseOutQuad(float a, float b, float t) { return a + (b - a) * t * (2 - t); }
inline glm::vec3 EaseOutQuad(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * (t * (2 - t)); }

}  // namespace PullThePinGame
