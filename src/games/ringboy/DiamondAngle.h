#pragma once
// Directions seen from an eye, compared without trigonometry during a visibility query.
//
// A direction's diamond angle runs from 0 to 4 round the circle, a quarter turn per unit: within a
// quarter it is how far the direction has moved from that quarter's axis to the next, measured on the
// diamond |x| + |y| = 1 instead of on the circle. It grows with the true angle, so ordering and covering
// angles works the same on it, at the cost of a division instead of an atan2, and directions half a turn
// apart are 2 apart. Only a query's answer is turned into degrees.
#include <cmath>

#include <glm/glm.hpp>

#include "framework/helpers/MathUtils.h"

namespace RingBoyGame::DiamondAngle {

constexpr double FULL = 4;
constexpr double HALF = 2;
// The shared tolerance of EPSILON degrees as a diamond angle. Where the covered list is checked against
// it, at the ends of the circle (angle 0), the diamond angle grows like the angle in radians.
constexpr double TOLERANCE = Helpers::MathUtils::EPSILON * 3.14159265358979323846 / 180.0;

// In [0, 4), counter-clockwise from +x like atan2; 0 for no direction, as atan2 answers.
inline double Of(glm::dvec2 v) {
    const double sum = std::abs(v.x) + std::abs(v.y);
    if (sum == 0) return 0;
    if (v.y >= 0) return v.x >= 0 ? v.y / sum : 1 - v.x / sum;
    if (v.x < 0) return 2 - v.y / sum;
    // Just below +x the division can round up to the full turn.
    const double a = 3 + v.x / sum;
    return a >= FULL ? 0 : a;
}

// The unit direction of a diamond angle in [0, 4].
inline glm::dvec2 Direction(double a) {
    const double quarter = std::floor(a), within = a - quarter;
    const glm::dvec2 v(1 - within, within);  // as in the first quarter
    switch (static_cast<int>(quarter) & 3) {
        case 1: return glm::normalize(glm::dvec2(-v.y, v.x));
        case 2: return glm::normalize(-v);
        case 3: return glm::normalize(glm::dvec2(v.y, -v.x));
        default: return glm::normalize(v);
    }
}

// The angle in degrees, in [0, 360]: the end of the circle, 4, stays 360.
inline double ToDegrees(double a) {
    if (a >= FULL) return 360;
    const double quarter = std::floor(a), within = a - quarter;
    return 90 * quarter + std::atan2(within, 1 - within) * (180.0 / 3.14159265358979323846);
}

}  // namespace RingBoyGame::DiamondAngle
