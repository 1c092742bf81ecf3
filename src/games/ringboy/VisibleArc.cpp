#include "games/ringboy/VisibleArc.h"

#include "framework/helpers/MathUtils.h"

namespace RingBoyGame {

VisibleArc::VisibleArc(glm::dvec2 angleRange, glm::vec2 eye, glm::vec2 p0, glm::vec2 p1)
    : angleRange(angleRange), leftPoint(WallPoint(eye, angleRange.y, p0, p1)),
      rightPoint(WallPoint(eye, angleRange.x, p0, p1)) {}

glm::vec2 VisibleArc::WallPoint(glm::vec2 eye, double angle, glm::vec2 p0, glm::vec2 p1) {
    return Helpers::MathUtils::RaySegmentIntersection_Simple(eye, static_cast<float>(glm::radians(angle)), p0, p1);
}

}  // namespace RingBoyGame
