/*
 * Decides whether two segments meet by comparing on which side of each one the other's ends lie,
 * with a box check for ends that lie exactly on its line.
 */
#include "shell/persistence/Segment2D.h"

#include <algorithm>

namespace Tarvex::Utils {

int Orientation(const glm::vec3& p, const glm::vec3& q, const glm::vec3& r) {
    // In double, so points that are collinear in float stay exactly collinear more often.
    double value = (double(q.y) - p.y) * (double(r.x) - q.x) - (double(q.x) - p.x) * (double(r.y) - q.y);
    if (value == 0) return 0;
    return value > 0 ? 1 : 2;
}

bool OnSegment(const glm::vec3& p, const glm::vec3& q, const glm::vec3& r) {
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

bool IsIntersect2D(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    int o1 = Orientation(p1, q1, p2);
    int o2 = Orientation(p1, q1, q2);
    int o3 = Orientation(p2, q2, p1);
    int o4 = Orientation(p2, q2, q1);
    if (o1 != o2 && o3 != o4) return true;
    // Overlaps on one line are settled here: (0,0)-(2,0) and (1,0)-(3,0) give four zeros, and
    // (1,0) lies within x 0 to 2, so they meet.
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, q2, q1)) ||
           (o3 == 0 && OnSegment(p2, p1, q2)) || (o4 == 0 && OnSegment(p2, q1, q2));
}

}  // namespace Tarvex::Utils
