/*
 * Merges spans of angle into a sorted list of covered intervals and emits the parts that were
 * still open. AddVisibleSegment cuts a span that crosses angle 0 in two, and
 * AddVisibleSegmentOrdered does the merging. Its answer tells the caller that the circle is closed
 * and the walk can stop.
 */
#include "games/ringboy/AngleCover.h"

#include <algorithm>
#include <cmath>

#include "games/ringboy/DiamondAngle.h"

namespace RingBoyGame {

bool AngleCover::AddVisibleSegment(double a0, double a1, int segment) {
    const double lo = std::min(a0, a1);
    const double hi = std::max(a0, a1);
    // With 0.5 and 3.5 the difference is 3, more than half of 4, so [0, 0.5] and [3.5, 4] are
    // covered instead of [0.5, 3.5].
    if (hi - lo <= DiamondAngle::HALF) return AddVisibleSegmentOrdered(lo, hi, segment);
    if (AddVisibleSegmentOrdered(0.0, lo, segment)) return true;
    return AddVisibleSegmentOrdered(hi, DiamondAngle::FULL, segment);
}

void AngleCover::EmitGaps(int segment, std::ptrdiff_t first, std::ptrdiff_t last) {
    for (std::ptrdiff_t m = first; m <= last; ++m) Emit(segment, visibleAngles[m].y, visibleAngles[m + 1].x);
}

void AngleCover::Erase(std::ptrdiff_t first, std::ptrdiff_t last) {
    if (last < first) return;
    visibleAngles.erase(visibleAngles.begin() + first, visibleAngles.begin() + last + 1);
}

bool AngleCover::AddVisibleSegmentOrdered(double a0, double a1, int segment) {
    auto& A = visibleAngles;
    const auto n = static_cast<std::ptrdiff_t>(A.size());
    // i: the last interval starting at or before a0; j: the first from `start` on ending at or after a1.
    const std::ptrdiff_t i =
        std::upper_bound(A.begin(), A.end(), a0, [](double a, const glm::dvec2& r) { return a < r.x; }) - A.begin() - 1;
    const bool in0 = i >= 0 && a0 <= A[i].y;
    const std::ptrdiff_t start = in0 ? i : i + 1;
    const std::ptrdiff_t j =
        std::lower_bound(A.begin() + start, A.end(), a1, [](const glm::dvec2& r, double a) { return r.y < a; }) -
        A.begin();
    const bool in1 = j < n && A[j].x <= a1;

    // Both ends lie in covered intervals. With [0, 1] and [2, 3] covered, adding [0.5, 2.5] emits
    // the gap 1 to 2 and leaves [0, 3].
    if (in0 && in1) {
        if (i == j) return false;
        EmitGaps(segment, i, j - 1);
        A[i].y = A[j].y;
        Erase(i + 1, j);
    } else if (in0) {
        EmitGaps(segment, i, j - 2);
        Emit(segment, A[j - 1].y, a1);
        A[i].y = a1;
        Erase(i + 1, j - 1);
    } else if (in1) {
        EmitGaps(segment, i + 1, j - 1);
        Emit(segment, a0, A[i + 1].x);
        // Interval j is widened before the erase, which would shift its index.
        A[j].x = a0;
        Erase(i + 1, j - 1);
    } else if (j <= i + 1) {
        Emit(segment, a0, a1);
        A.insert(A.begin() + (i + 1), glm::dvec2(a0, a1));
    } else {
        EmitGaps(segment, i + 1, j - 2);
        // The old ends are emitted before entry i + 1 is overwritten with the merged span.
        Emit(segment, A[j - 1].y, a1);
        Emit(segment, a0, A[i + 1].x);
        A[i + 1] = glm::dvec2(a0, a1);
        Erase(i + 2, j - 1);
    }
    return CheckFullView();
}

bool AngleCover::IsCovered(double a0, double a1) const {
    const auto& A = visibleAngles;
    const auto after =
        std::upper_bound(A.begin(), A.end(), a0, [](double a, const glm::dvec2& r) { return a < r.x; });
    // The intervals are disjoint, so only the last one starting at or before a0 can hold the span.
    return after != A.begin() && a1 <= (after - 1)->y;
}

bool AngleCover::CheckFullView() const {
    return visibleAngles.size() == 1 && std::abs(visibleAngles[0].x) < DiamondAngle::TOLERANCE &&
           std::abs(visibleAngles[0].y - DiamondAngle::FULL) < DiamondAngle::TOLERANCE;
}

}  // namespace RingBoyGame
