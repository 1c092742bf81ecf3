/*
 * Works out angles, side tests and nearest or crossing points for flat geometry, with no state
 * between calls. Float points are widened to double before they are subtracted, and results are
 * narrowed only on return. The side and collinearity tests rest on Cross; the direction angles
 * come from DegreesOf and are then wrapped into [0, 360).
 */
#include "framework/helpers/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace Helpers {

namespace {

using Vec = glm::dvec2;

// Positive when b is counterclockwise from a: (1, 0) and (0, 1) give 1.
double Cross(const Vec& a, const Vec& b) { return a.x * b.y - a.y * b.x; }

double DegreesOf(double y, double x) { return std::atan2(y, x) * 180.0 / 3.14159265358979323846; }

}  // namespace

// fmod keeps the sign of its input, hence the shift: -90 stays -90 and becomes 270, while 725
// becomes 5.
double MathUtils::NormalizeAngleDouble(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    // fmod of a tiny negative angle lands on 360 itself after the shift.
    return a >= 360.0 ? 0.0 : a;
}

float MathUtils::NormalizeAngle(float angle) {
    // Rounding to float can land on 360 itself too.
    const float result = static_cast<float>(NormalizeAngleDouble(angle));
    return result >= 360.0f ? 0.0f : result;
}

double MathUtils::GetNormalizeAngleDouble(const glm::dvec2& direction) {
    // atan2 lies within half a turn of 0, where NormalizeAngleDouble's fmod changes nothing: the same
    // result without it, for the sight queries that ask this for every wall piece they meet.
    const double a = DegreesOf(direction.y, direction.x);
    const double turned = a < 0 ? a + 360.0 : a;
    return turned >= 360.0 ? 0.0 : turned;
}

float MathUtils::GetNormalizeAngle(const glm::vec2& direction) {
    return NormalizeAngle(static_cast<float>(DegreesOf(direction.y, direction.x)));
}

float MathUtils::GetNormalizeAngle2D(const glm::vec3& direction) {
    return NormalizeAngle(static_cast<float>(DegreesOf(direction.z, direction.x)));
}

bool MathUtils::IsInBetweenAngle(float a, float a0, float a1) {
    const double da = a, d0 = a0, d1 = a1;
    // The smaller end has to come first. Ends 10 and 350 span 340, so 355 and 5 are inside and 180
    // is not; given as 350 and 10 the span is -340 and no angle passes.
    if (d1 - d0 <= 180.0) return d0 - EPSILON <= da && da <= d1 + EPSILON;
    return da <= d0 + EPSILON || da >= d1 - EPSILON;
}

bool MathUtils::IsStrictlyInBetweenAngle(float a, float a0, float a1) {
    const double da = a, d0 = a0, d1 = a1;
    // An arc narrower than twice EPSILON contains nothing.
    if (d1 - d0 <= 180.0) return d0 + EPSILON <= da && da <= d1 - EPSILON;
    return da <= d0 - EPSILON || da >= d1 + EPSILON;
}

bool MathUtils::IsCollinear(const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2) {
    // The cross product is the distance of p2 from the line times the length from p0 to p1, so the
    // same distance counts for more on a longer segment.
    return std::abs(Cross(Vec(p1) - Vec(p0), Vec(p2) - Vec(p0))) < EPSILON;
}

bool MathUtils::IsOnSegment(const glm::vec2& p, const glm::vec2& p0, const glm::vec2& p1) {
    if (!IsCollinear(p0, p1, p)) return false;
    const Vec d = Vec(p1) - Vec(p0);
    const Vec q = Vec(p) - Vec(p0);
    // The share of the way from p0 to p1, taken along x unless the segment is vertical, where
    // dividing by d.x would fail.
    const double t = std::abs(d.x) > EPSILON ? q.x / d.x : q.y / d.y;
    return t > -EPSILON && t < 1.0 + EPSILON;
}

float MathUtils::IsLeft(const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2) {
    return static_cast<float>(Cross(Vec(p1) - Vec(p0), Vec(p2) - Vec(p0)));
}

bool MathUtils::IsSamePoint(const glm::vec2& p0, const glm::vec2& p1) {
    return std::abs(double(p0.x) - p1.x) < EPSILON && std::abs(double(p0.y) - p1.y) < EPSILON;
}

glm::vec2 MathUtils::ClosestPointToSegment(const glm::vec2& p, const glm::vec2& p0, const glm::vec2& p1) {
    const Vec d = Vec(p1) - Vec(p0);
    // The projection is left undivided until it is known to lie strictly between the ends. A
    // segment of no length gives s = 0 and returns p0, so the division below never meets a zero
    // length.
    const double s = glm::dot(Vec(p) - Vec(p0), d);
    if (s <= 0) return p0;
    const double lengthSquared = glm::dot(d, d);
    if (s >= lengthSquared) return p1;
    return glm::vec2(Vec(p0) + d * (s / lengthSquared));
}

glm::vec2 MathUtils::RaySegmentIntersection_Simple(const glm::vec2& p, float angleRadians, const glm::vec2& p0,
                                                   const glm::vec2& p1) {
    const double a = angleRadians;
    return RaySegmentIntersection_Simple(p, Vec(std::cos(a), std::sin(a)), p0, p1);
}

glm::vec2 MathUtils::RaySegmentIntersection_Simple(const glm::vec2& p, const glm::dvec2& r, const glm::vec2& p0,
                                                   const glm::vec2& p1) {
    const Vec d = Vec(p1) - Vec(p0);
    const Vec q = Vec(p0) - Vec(p);
    const double denominator = d.x * r.y - d.y * r.x;
    // The share along d where the two lines meet. For p = (0, 0), r = (1, 0), p0 = (2, -1) and p1
    // = (2, 1) it is -1 / -2 = 0.5, giving (2, 0). It is not clamped, so the point may lie beyond
    // the segment's ends or behind p.
    if (std::abs(denominator) >= EPSILON) return glm::vec2(Vec(p0) + d * ((q.y * r.x - r.y * q.x) / denominator));
    const bool byX = std::abs(r.x) > EPSILON;
    const Vec q1 = Vec(p1) - Vec(p);
    const double tq = byX ? q.x / r.x : q.y / r.y;
    const double t1 = byX ? q1.x / r.x : q1.y / r.y;
    // Ends 3 and 5 units along the ray give the point at 3; ends at -2 and 4 give p.
    return glm::vec2(Vec(p) + r * std::max(std::min(tq, t1), 0.0));
}

}  // namespace Helpers
