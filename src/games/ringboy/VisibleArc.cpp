/*
 * Turns the angle from degrees into radians for the shared ray helper, which finds the wall point.
 */
#include "games/ringboy/VisibleArc.h"

#include "framework/helpers/MathUtils.h"

namespace RingBoyGame {

glm::vec2 VisibleArc::WallPoint(glm::vec2 eye, double angle, glm::vec2 p0, glm::vec2 p1) {
    return Helpers::MathUtils::RaySegmentIntersection_Simple(eye, static_cast<float>(glm::radians(angle)), p0, p1);
}

}  // namespace RingBoyGame
