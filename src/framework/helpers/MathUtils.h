#pragma once
// 2D angle and segment geometry shared by the mini-games (view cones, ray fans, wall tests).
//
// Angles are degrees unless a name says radians; points are 2D. Every comparison uses the tolerance
// EPSILON and is worked out in double precision, so results do not hang on float rounding.
#include <glm/glm.hpp>

namespace Helpers {

class MathUtils {
public:
    static constexpr double EPSILON = 1e-5;

    // atan2(y, x) in [0, 360).
    static float GetNormalizeAngle(const glm::vec2& direction);
    // atan2(z, x) in [0, 360): a direction on the ground plane.
    static float GetNormalizeAngle2D(const glm::vec3& direction);
    static float NormalizeAngle(float angle);
    // The same in double precision, for code that compares angles against the tolerance (a float near
    // 360 degrees is only good to about 3e-5).
    static double GetNormalizeAngleDouble(const glm::dvec2& direction);
    static double NormalizeAngleDouble(double angle);
    // Whether a lies on the arc from a0 to a1 (all in [0, 360)); a span over 180 is the arc through 0.
    // The tolerance widens the arc.
    static bool IsInBetweenAngle(float a, float a0, float a1);
    // As above with the tolerance narrowing the arc: the ends themselves are outside.
    static bool IsStrictlyInBetweenAngle(float a, float a0, float a1);
    static bool IsCollinear(const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2);
    static bool IsOnSegment(const glm::vec2& p, const glm::vec2& p0, const glm::vec2& p1);
    // Positive when p2 is left of the line p0 → p1, negative when right, 0 on it.
    static float IsLeft(const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2);
    static bool IsSamePoint(const glm::vec2& p0, const glm::vec2& p1);
    static glm::vec2 ClosestPointToSegment(const glm::vec2& p, const glm::vec2& p0, const glm::vec2& p1);
    // Where the ray from p at angleRadians meets the line through p0 and p1. A ray parallel to the
    // segment gets the point of the ray level with the segment end nearer along it, or p itself when
    // that end is behind the ray's start.
    static glm::vec2 RaySegmentIntersection_Simple(const glm::vec2& p, float angleRadians, const glm::vec2& p0,
                                                   const glm::vec2& p1);
    // The same for the ray along a unit direction.
    static glm::vec2 RaySegmentIntersection_Simple(const glm::vec2& p, const glm::dvec2& direction,
                                                   const glm::vec2& p0, const glm::vec2& p1);
};

}  // namespace Helpers
