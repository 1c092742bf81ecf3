#pragma once
// The angles around an eye that nearer walls already cover, during one visibility query, and the pieces
// of angle each wall newly covers.
//
// Walls are offered nearest first (the partition tree's front-to-back walk), so a piece of angle the
// list does not hold yet is seen on the wall that offers it: it is credited to that wall and covered.
// The covered list holds disjoint intervals sorted by their start, searched by bisection and merged in
// place; angles are diamond angles in [0, 4] (DiamondAngle.h), and so are the pieces it emits.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace RingBoyGame {

// A piece of angle (range.x to range.y) newly seen on map segment `index`: diamond angles as the walk
// finds it, degrees in a query's answer (VisibilityChecker::LastVisibleSegments).
struct VisibleSegment {
    int index = 0;
    glm::dvec2 range{0};

    friend bool operator==(const VisibleSegment&, const VisibleSegment&) = default;
};

class AngleCover {
public:
    // Works on the caller's lists, which keep their room from query to query.
    AngleCover(std::vector<VisibleSegment>& visibleSegments, std::vector<glm::dvec2>& visibleAngles)
        : visibleSegments(visibleSegments), visibleAngles(visibleAngles) {}

    // Covers the span between a0 and a1 (in [0, 4), either order), credited to segment. A span wider
    // than half the circle is the one through angle 0: [0, lower] and [higher, 4]. Whether the whole
    // circle is covered now.
    bool AddVisibleSegment(double a0, double a1, int segment);
    // Covers [a0, a1] (a0 <= a1), emitting each part that was not covered yet; exact comparisons. Whether
    // the whole circle is covered now; a span already covered changes nothing and answers false.
    bool AddVisibleSegmentOrdered(double a0, double a1, int segment);
    // One interval from 0 to 4, within the tolerance.
    bool CheckFullView() const;
    // Whether one covered interval holds all of [a0, a1] (a0 <= a1): covering any part of it again would
    // change nothing and emit nothing.
    bool IsCovered(double a0, double a1) const;

private:
    void Emit(int segment, double from, double to) { visibleSegments.push_back({segment, {from, to}}); }
    // The gaps between covered intervals first .. last (each with the next one).
    void EmitGaps(int segment, std::ptrdiff_t first, std::ptrdiff_t last);
    void Erase(std::ptrdiff_t first, std::ptrdiff_t last);  // entries first .. last, both included

    std::vector<VisibleSegment>& visibleSegments;
    std::vector<glm::dvec2>& visibleAngles;
};

}  // namespace RingBoyGame
