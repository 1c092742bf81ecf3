#pragma once
// What an eye sees of one wall over an interval of angle: the interval and the two points where its
// bounding rays meet the wall's line. A visibility query answers with a list of arcs sorted by start.
//
// Angles are degrees in [0, 360), measured as atan2 on the ground plane (0 along +x, 90 along +z).
#include <glm/glm.hpp>

namespace RingBoyGame {

struct VisibleArc {
    glm::dvec2 angleRange{0};  // x = start, y = end, x <= y
    glm::vec2 leftPoint{0};    // on the wall at the end angle
    glm::vec2 rightPoint{0};   // on the wall at the start angle

    VisibleArc() = default;
    VisibleArc(glm::dvec2 angleRange, glm::vec2 leftPoint, glm::vec2 rightPoint)
        : angleRange(angleRange), leftPoint(leftPoint), rightPoint(rightPoint) {}

    // Where the ray from eye at the angle meets the line through p0 and p1 (not clamped to the segment).
    static glm::vec2 WallPoint(glm::vec2 eye, double angle, glm::vec2 p0, glm::vec2 p1);
    // The same on the arc's own wall line, through its two points.
    glm::vec2 WallPointAt(glm::vec2 eye, double angle) const { return WallPoint(eye, angle, rightPoint, leftPoint); }
};

// Orders arcs by their start angle; of two that start together the narrower first. A query can credit
// a piece of no width (a wall whose end lies exactly at angle 0), and the sight test's bisection only
// finds the wide arc beside it when that piece comes first.
struct VisibleArcComparer {
    bool operator()(const VisibleArc& a, const VisibleArc& b) const {
        return a.angleRange.x < b.angleRange.x || (a.angleRange.x == b.angleRange.x && a.angleRange.y < b.angleRange.y);
    }
};

}  // namespace RingBoyGame
