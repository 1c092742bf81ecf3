#pragma once
// Segment crossing test in the x/y plane (z is ignored), used to cut ropes with a swipe.
#include <glm/glm.hpp>

namespace Tarvex::Utils {

// Turn from p->q to q->r: 0 collinear, 1 clockwise, 2 counter-clockwise.
int Orientation(const glm::vec3& p, const glm::vec3& q, const glm::vec3& r);
// Whether q lies in the box spanned by p and r, bounds included (meaningful for collinear points).
bool OnSegment(const glm::vec3& p, const glm::vec3& q, const glm::vec3& r);
// Whether segment p1-q1 meets segment p2-q2, touching ends and collinear overlaps included.
bool IsIntersect2D(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);

}  // namespace Tarvex::Utils
