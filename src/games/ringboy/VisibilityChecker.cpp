#include "games/ringboy/VisibilityChecker.h"

#include <algorithm>

#include "framework/helpers/MathUtils.h"
#include "games/ringboy/DiamondAngle.h"

namespace RingBoyGame {

namespace {

// Where the ray from the eye along a diamond angle meets the line p0-p1: no trigonometry, and closer to
// the wall than a ray turned back from degrees in float.
glm::vec2 WallPoint(glm::vec2 eye, double diamond, glm::vec2 p0, glm::vec2 p1) {
    return Helpers::MathUtils::RaySegmentIntersection_Simple(eye, DiamondAngle::Direction(diamond), p0, p1);
}

}  // namespace

VisibilityChecker::VisibilityChecker(int width, int height)
    : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

bool VisibilityChecker::AddPolygon(const std::vector<glm::vec2>& polygon) {
    // A zero-length segment has no direction to face.
    std::vector<glm::vec2> outline;
    outline.reserve(polygon.size());
    for (const glm::vec2& p : polygon)
        if (outline.empty() || !Helpers::MathUtils::IsSamePoint(outline.back(), p)) outline.push_back(p);
    while (outline.size() > 1 && Helpers::MathUtils::IsSamePoint(outline.back(), outline.front())) outline.pop_back();
    if (outline.size() < 3) return false;

    const int n = static_cast<int>(outline.size());
    const int b = static_cast<int>(points.size());
    points.insert(points.end(), outline.begin(), outline.end());
    for (int j = 0; j < n; ++j) {
        const glm::dvec2 d = glm::normalize(glm::dvec2(outline[(j + 1) % n]) - glm::dvec2(outline[j]));
        segmentNormals.emplace_back(d.y, -d.x);
    }
    for (int i = 0; i + 1 < n; ++i) segments.emplace_back(b + i, b + i + 1);
    segments.emplace_back(b + n - 1, b);
    return true;
}

void VisibilityChecker::SetupFinalize() {
    AddPolygon({{0, 0}, {0, height}, {width, height}, {width, 0}});
    bspTree = BSPTree(points, segments);
    bspTree.GenerateTree();
}

void VisibilityChecker::GetVisibility(glm::vec2 pos, std::vector<VisibleArc>& visibleArcs) {
    visibleSegments.clear();
    visibleAngles.clear();
    bspTree.GetVisibleSegment(pos, visibleSegments, visibleAngles);
    visibleArcs.clear();
    const glm::dvec2 eye(pos);
    // Every piece is turned into degrees, even past the back of a wall: the pieces are an answer too.
    bool behind = false;
    for (VisibleSegment& seen : visibleSegments) {
        const glm::dvec2 diamond = seen.range;
        seen.range = {DiamondAngle::ToDegrees(diamond.x), DiamondAngle::ToDegrees(diamond.y)};
        const glm::vec2 p0 = points[segments[seen.index].x], p1 = points[segments[seen.index].y];
        // Seeing the back of a wall means standing inside an obstacle or outside the map. A sliver
        // narrower than the tolerance is no sight at all: where two walls share a corner, rounding may
        // credit one to the wall that turns away.
        const bool sliver = seen.range.y - seen.range.x < Helpers::MathUtils::EPSILON;
        behind = behind || (!sliver && glm::dot(eye - glm::dvec2(p0), glm::dvec2(segmentNormals[seen.index])) <
                                           -Helpers::MathUtils::EPSILON);
        if (!behind)
            visibleArcs.emplace_back(seen.range, WallPoint(pos, diamond.y, p0, p1), WallPoint(pos, diamond.x, p0, p1));
    }
    if (behind) {
        visibleArcs.clear();
        return;
    }
    std::sort(visibleArcs.begin(), visibleArcs.end(), VisibleArcComparer());
}

}  // namespace RingBoyGame
