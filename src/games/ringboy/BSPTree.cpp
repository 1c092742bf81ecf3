/*
 * Builds a binary partition of wall segments and walks it from an eye to find which walls are seen
 * at which angles. Building picks a dividing wall, sorts the others in front of or behind its
 * line, cutting those that cross, and repeats on each side; nodes and pieces lie in flat arrays
 * and refer to each other by index. A query visits the eye's side of each line first, then the
 * node's own pieces, then the far side, and hands each piece to an AngleCover. GenerateTree must
 * run before GetVisibleSegment can find anything.
 */
#include "games/ringboy/BSPTree.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "framework/helpers/MathUtils.h"
#include "games/ringboy/DiamondAngle.h"

namespace RingBoyGame {

namespace {

constexpr double EPS = Helpers::MathUtils::EPSILON;
// How near a wall an eye may be for the walk to find it on the wall: looser than the walk's own test.
constexpr double NEAR = 4 * EPS;
// The diamond angle a box's angles are widened by before asking whether they are covered, far beyond
// the division's rounding, so that a piece inside the box never reaches out of them.
constexpr double ANGLE_MARGIN = 1e-11;

// Positive when b lies counter-clockwise of a, zero when they are parallel.
double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

double AngleOf(glm::dvec2 v) { return DiamondAngle::Of(v); }

int SideOf(double distance) { return distance > EPS ? 1 : distance < -EPS ? -1 : 0; }

// Opposite signs must be tested first, because their sum is 0 as well and would pass for
// collinear. A piece with one end on the line, such as 0 and 1, sums to 1 and belongs wholly to
// the front.
BSPTree::SplitType TypeOf(int side0, int side1) {
    if (side0 < 0 && side1 > 0) return BSPTree::SplitType::SPLIT_BACK;
    if (side0 > 0 && side1 < 0) return BSPTree::SplitType::SPLIT_FRONT;
    const int sum = side0 + side1;
    if (sum == 0) return BSPTree::SplitType::COLLINEAR;
    return sum > 0 ? BSPTree::SplitType::FRONT : BSPTree::SplitType::BACK;
}

}  // namespace

// The normal is the direction turned a quarter clockwise: a wall running along (1, 0) faces (0,
// -1). Each wall needs two distinct ends, since its direction is normalized.
BSPTree::BSPTree(const std::vector<glm::vec2>& points, const std::vector<glm::ivec2>& segmentIndices) {
    std::vector<glm::dvec2> pointNormals(points.size(), glm::dvec2(0));
    segments.reserve(segmentIndices.size());
    for (const glm::ivec2& ends : segmentIndices) {
        SegmentData data;
        data.p0 = points[ends.x];
        data.p1 = points[ends.y];
        data.dir = glm::normalize(data.p1 - data.p0);
        data.normal = {data.dir.y, -data.dir.x};
        pointNormals[ends.x] += data.normal;
        pointNormals[ends.y] += data.normal;
        segments.push_back(data);
    }
    // A second pass, because the sum at a point is complete only after every segment meeting there
    // has added its normal.
    for (size_t k = 0; k < segments.size(); ++k) {
        segments[k].vNormal0 = pointNormals[segmentIndices[k].x];
        segments[k].vNormal1 = pointNormals[segmentIndices[k].y];
    }
}

glm::dvec2 BSPTree::PointAt(int k, double x) const {
    const SegmentData& segment = segments[k];
    // The far end is returned as stored, since the interpolation may round it slightly off and
    // walls sharing a corner would then leave a sliver of angle between them.
    if (x == 1.0) return segment.p1;
    return segment.p0 + (segment.p1 - segment.p0) * x;
}

BSPTree::SplitType BSPTree::GetSplitType(const BSPTreeSegment& piece, int m) const {
    const SegmentData& line = segments[m];
    const int side0 = SideOf(glm::dot(PointAt(piece.index, piece.s) - line.p0, line.normal));
    const int side1 = SideOf(glm::dot(PointAt(piece.index, piece.t) - line.p0, line.normal));
    return TypeOf(side0, side1);
}

// Where segment k crosses the line of m, as a share of the whole of k and not of the piece being
// cut, so it fits the piece's s and t. For k from (0, -1) to (0, 3) and m from (-2, 0) to (2, 0)
// it is -4 / -16 = 0.25. The two must not be parallel; callers ask only for pieces with ends on
// opposite sides.
double BSPTree::Split(int m, int k) const {
    const glm::dvec2 d1 = segments[k].p1 - segments[k].p0;
    const glm::dvec2 d2 = segments[m].p1 - segments[m].p0;
    const glm::dvec2 w = segments[k].p0 - segments[m].p0;
    return Cross(d2, w) / Cross(d1, d2);
}

void BSPTree::GenerateTree() {
    nodes.clear();
    pieces.clear();
    if (segments.empty()) return;
    std::vector<BSPTreeSegment> all;
    all.reserve(segments.size());
    for (size_t k = 0; k < segments.size(); ++k) all.push_back({static_cast<int>(k), 0.0, 1.0});
    // Rounds count from 1, so a mark of 0 means not tried yet.
    triedAt.assign(segments.size(), 0);
    round = 0;
    GenerateTree(std::move(all));
    nodes.shrink_to_fit();
    pieces.shrink_to_fit();
}

// Tries each segment's line as the divider and takes the one with the most even sides; among
// equals, the one leaving the fewest pieces. With equal balance, 2 in front and 2 behind beats 3
// and 3. The comparisons are strict, so the earliest candidate keeps a full tie.
size_t BSPTree::GetBestDivideIndex(const std::vector<BSPTreeSegment>& list) {
    // Every candidate classifies every other piece, so each piece's two ends are worked out once.
    std::vector<glm::dvec2> ends(list.size() * 2);
    for (size_t j = 0; j < list.size(); ++j) {
        ends[2 * j] = PointAt(list[j].index, list[j].s);
        ends[2 * j + 1] = PointAt(list[j].index, list[j].t);
    }
    ++round;
    size_t best = 0;
    long bestBalance = std::numeric_limits<long>::max(), bestSplits = std::numeric_limits<long>::max();
    for (size_t i = 0; i < list.size(); ++i) {
        // Pieces of one segment share its line and sort every other piece alike, so only the first of
        // them can win.
        if (triedAt[list[i].index] == round) continue;
        triedAt[list[i].index] = round;
        const SegmentData& line = segments[list[i].index];
        long front = 0, back = 0;
        for (size_t j = 0; j < list.size(); ++j) {
            if (j == i) continue;
            const int side0 = SideOf(glm::dot(ends[2 * j] - line.p0, line.normal));
            const int side1 = SideOf(glm::dot(ends[2 * j + 1] - line.p0, line.normal));
            switch (TypeOf(side0, side1)) {
                case SplitType::SPLIT_FRONT:
                // A cut piece ends up on both sides, so it leaves the balance alone but raises the
                // total that settles ties.
                case SplitType::SPLIT_BACK: ++front, ++back; break;
                case SplitType::FRONT: ++front; break;
                case SplitType::BACK: ++back; break;
                case SplitType::COLLINEAR: break;
            }
        }
        const long balance = std::labs(front - back);
        if (balance < bestBalance || (balance == bestBalance && front + back < bestSplits)) {
            best = i;
            bestBalance = balance;
            bestSplits = front + back;
        }
    }
    return best;
}

int BSPTree::GenerateTree(std::vector<BSPTreeSegment> list) {
    // The node takes its index before its children, which makes the root node 0, where queries
    // start. The recursion ends because each side receives at most one piece from every piece but
    // the divider, so its list is shorter than this one.
    const int self = static_cast<int>(nodes.size());
    nodes.emplace_back();
    std::vector<BSPTreeSegment> front, back;
    const size_t first = pieces.size();
    if (list.size() == 1) {
        pieces.push_back(list.front());
    } else {
        const size_t best = GetBestDivideIndex(list);
        const int m = list[best].index;
        // The divider goes in first: the walks read the node's line from the piece at node.first.
        pieces.push_back(list[best]);
        for (size_t i = 0; i < list.size(); ++i) {
            if (i == best) continue;
            const BSPTreeSegment& piece = list[i];
            switch (GetSplitType(piece, m)) {
                case SplitType::COLLINEAR: pieces.push_back(piece); break;
                case SplitType::FRONT: front.push_back(piece); break;
                case SplitType::BACK: back.push_back(piece); break;
                case SplitType::SPLIT_FRONT: {
                    // The piece starts in front, so s to u is the front part. A whole segment cut
                    // at 0.25 gives 0 to 0.25 in front and 0.25 to 1 behind.
                    const double u = Split(m, piece.index);
                    front.push_back({piece.index, piece.s, u});
                    back.push_back({piece.index, u, piece.t});
                    break;
                }
                case SplitType::SPLIT_BACK: {
                    const double u = Split(m, piece.index);
                    front.push_back({piece.index, u, piece.t});
                    back.push_back({piece.index, piece.s, u});
                    break;
                }
            }
        }
    }
    nodes[self].first = static_cast<uint32_t>(first);
    // Counted before the subtrees append their own pieces, so the node's range holds just the
    // divider and what is collinear with it.
    nodes[self].count = static_cast<uint32_t>(pieces.size() - first);
    list = {};  // what the subtrees do not need goes before they are built
    if (!front.empty()) {
        const int left = GenerateTree(std::move(front));
        // The call grows the node array, so the parent is looked up by index again; a reference
        // held across the call could dangle.
        nodes[self].left = left;
    }
    if (!back.empty()) {
        const int right = GenerateTree(std::move(back));
        nodes[self].right = right;
    }
    // Comes last because it reads the finished boxes of both children.
    Bound(self);
    return self;
}

void BSPTree::Bound(int index) {
    BSPTreeNode& node = nodes[index];
    // The box starts inside out, so the first end point sets both corners. Taking in the
    // children's boxes makes it hold the whole subtree, which lets Hidden dismiss the subtree at
    // once.
    node.boxMin = glm::dvec2(std::numeric_limits<double>::max());
    node.boxMax = glm::dvec2(std::numeric_limits<double>::lowest());
    for (uint32_t i = node.first; i < node.first + node.count; ++i)
        for (const double x : {pieces[i].s, pieces[i].t}) {
            const glm::dvec2 end = PointAt(pieces[i].index, x);
            node.boxMin = glm::min(node.boxMin, end);
            node.boxMax = glm::max(node.boxMax, end);
        }
    for (const int32_t child : {node.left, node.right})
        if (child >= 0) {
            node.boxMin = glm::min(node.boxMin, nodes[child].boxMin);
            node.boxMax = glm::max(node.boxMax, nodes[child].boxMax);
        }
}

// Tells whether the eye may be on a wall, in which case the query runs without culling. It leans
// towards yes: a needless yes costs only time.
bool BSPTree::MayStandOnAWall(int index, glm::dvec2 p) const {
    const BSPTreeNode& node = nodes[index];
    const SegmentData& line = segments[pieces[node.first].index];
    const double side = glm::dot(p - line.p0, line.normal);
    if (std::abs(side) > NEAR) {
        // Clearly off the line, the eye can touch only walls on its own side, so a single branch
        // is followed.
        const int nearSide = side > 0 ? node.left : node.right;
        return nearSide >= 0 && MayStandOnAWall(nearSide, p);
    }
    const double h = glm::dot(p - line.p0, line.dir);
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        const SegmentData& segment = segments[pieces[i].index];
        // Along the node's line, as the walk measures it, and along the segment itself.
        const double s = glm::dot(segment.p0 - line.p0, line.dir), e = glm::dot(segment.p1 - line.p0, line.dir);
        if (std::min(s, e) - NEAR < h && h < std::max(s, e) + NEAR) return true;
        const glm::dvec2 d = p - segment.p0;
        const double along = glm::dot(d, segment.dir);
        if (std::abs(glm::dot(d, segment.normal)) <= NEAR && along > -NEAR &&
            along < glm::length(segment.p1 - segment.p0) + NEAR)
            return true;
    }
    // The eye is near the line but beside the node's own walls, so a wall it touches may be in
    // either subtree.
    return (node.left >= 0 && MayStandOnAWall(node.left, p)) || (node.right >= 0 && MayStandOnAWall(node.right, p));
}

bool BSPTree::Hidden(const BSPTreeNode& node, glm::dvec2 p, const AngleCover& cover) const {
    // The box is grown a little, so an eye on its border counts as inside and the box of a single
    // straight wall gets some breadth.
    const glm::dvec2 lo = node.boxMin - NEAR, hi = node.boxMax + NEAR;
    // The box's two outline corners, the first the one the covered angles reach first going round
    // counter-clockwise.
    glm::dvec2 first, last;
    if (p.x < lo.x) {
        first = p.y < lo.y ? glm::dvec2(hi.x, lo.y) : glm::dvec2(lo.x, lo.y);
        last = p.y > hi.y ? glm::dvec2(hi.x, hi.y) : glm::dvec2(lo.x, hi.y);
    } else if (p.x > hi.x) {
        first = p.y > hi.y ? glm::dvec2(lo.x, hi.y) : glm::dvec2(hi.x, hi.y);
        last = p.y < lo.y ? glm::dvec2(lo.x, lo.y) : glm::dvec2(hi.x, lo.y);
    } else if (p.y < lo.y) {
        first = {hi.x, lo.y};
        last = {lo.x, lo.y};
    } else if (p.y > hi.y) {
        first = {lo.x, hi.y};
        last = {hi.x, hi.y};
    } else {
        return false;  // the eye is in the box
    }
    // Most boxes are in sight: their first corner alone shows it, for one angle instead of two.
    const double from = AngleOf(first - p) - ANGLE_MARGIN;
    // Asked as a span of no width. The margin can push an angle of 0 just below it, hence the
    // clamp.
    if (!cover.IsCovered(std::max(from, 0.0), std::max(from, 0.0))) return false;
    const double to = AngleOf(last - p) + ANGLE_MARGIN;
    constexpr double FULL = DiamondAngle::FULL;
    // The cover keeps no interval across angle 0, so a span that crosses it is asked about in two
    // parts. An eye at (0, 0) sees a box from (1, -1) to (2, 1) from about 3.5 round to 0.5, which
    // needs both [3.5, 4] and [0, 0.5] covered.
    if (from < 0) return cover.IsCovered(from + FULL, FULL) && cover.IsCovered(0, to);
    if (to > FULL) return cover.IsCovered(from, FULL) && cover.IsCovered(0, to - FULL);
    if (from > to) return cover.IsCovered(from, FULL) && cover.IsCovered(0, to);  // across angle 0
    return cover.IsCovered(from, to);
}

// Results are added to the caller's lists, which are not cleared here: angles already in
// visibleAngles count as covered from the outset. Answers true once the whole circle is covered;
// an empty tree answers false and leaves both lists alone.
bool BSPTree::GetVisibleSegment(glm::dvec2 p, std::vector<VisibleSegment>& visibleSegments,
                                std::vector<glm::dvec2>& visibleAngles) const {
    if (nodes.empty()) return false;
    AngleCover cover(visibleSegments, visibleAngles);
    return Visit(0, p, cover, !MayStandOnAWall(0, p));
}

bool BSPTree::Visit(int index, glm::dvec2 p, AngleCover& cover, bool mayCull) const {
    const BSPTreeNode& node = nodes[index];
    // A leaf's own pieces cost what asking would.
    if (mayCull && (node.left >= 0 || node.right >= 0) && Hidden(node, p, cover)) return false;
    const SegmentData& line = segments[pieces[node.first].index];
    const double side = glm::dot(p - line.p0, line.normal);
    if (std::abs(side) <= EPS) return VisitOnLine(node, p, cover, mayCull);
    // The left child holds what lies on the normal's side of the line.
    const int nearSide = side > 0 ? node.left : node.right;
    const int farSide = side > 0 ? node.right : node.left;
    // The order near side, own pieces, far side is what lets AngleCover credit an angle to the
    // nearest wall. A true from any step means the circle is closed and ends the walk.
    if (nearSide >= 0 && Visit(nearSide, p, cover, mayCull)) return true;
    if (GetVisibleSplitSegment(node, p, cover)) return true;
    return farSide >= 0 && Visit(farSide, p, cover, mayCull);
}

bool BSPTree::VisitOnLine(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover, bool mayCull) const {
    const SegmentData& line = segments[pieces[node.first].index];
    const double h = glm::dot(p - line.p0, line.dir);
    // The first piece whose segment holds the eye settles the node, as each path past the range
    // test returns. The range is that of the whole segment, not of the piece.
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        const int k = pieces[i].index;
        const SegmentData& segment = segments[k];
        const double s = glm::dot(segment.p0 - line.p0, line.dir);
        const double e = glm::dot(segment.p1 - line.p0, line.dir);
        int along, at;  // along: +1 when k runs like the line; at: -1 at k.p0, 0 inside, +1 at k.p1
        if (s < e) {
            if (!(s - EPS < h && h < e + EPS)) continue;
            along = 1;
            at = h < s + EPS ? -1 : h <= e - EPS ? 0 : 1;
        } else {
            // Here k runs against the node's line, so its p1 has the lower value: with s = 3 and e
            // = 1, an eye at 1 stands at p1.
            if (!(e - EPS < h && h < s + EPS)) continue;
            along = -1;
            at = h < e + EPS ? 1 : h <= s - EPS ? 0 : -1;
        }
        // The eye stands on segment k: what the solid behind k hides is covered, credited to k.
        bool full = false;
        if (at < 0) {
            // At a corner the summed normals point midway between the two walls' normals, so k
            // covers the solid from its own direction to the middle and leaves the rest to its
            // neighbour.
            full = cover.AddVisibleSegment(AngleOf(segment.dir), AngleOf(-segment.vNormal0), k);
        } else if (at > 0) {
            full = cover.AddVisibleSegment(AngleOf(-segment.dir), AngleOf(-segment.vNormal1), k);
        } else {
            // The half plane behind k, as the quarter turns on either side of straight behind.
            const glm::dvec2 behind = -line.normal * static_cast<double>(along);
            // Two quarters, because a span of exactly half the circle cannot tell which half is
            // meant. With the solid towards angle 0, the ends 3 and 1 would cover [1, 3], the open
            // side; 3 to 0 and 1 to 0 cover [3, 4] and [0, 1].
            full = cover.AddVisibleSegment(AngleOf({behind.y, -behind.x}), AngleOf(behind), k) ||
                   cover.AddVisibleSegment(AngleOf({-behind.y, behind.x}), AngleOf(behind), k);
        }
        if (full) return true;
        // The near side is the one k's own normal points to, which is the back of the node's line
        // when k runs against it.
        const int nearSide = along > 0 ? node.left : node.right;
        const int farSide = along > 0 ? node.right : node.left;
        if (nearSide >= 0 && Visit(nearSide, p, cover, mayCull)) return true;
        if (at == 0) return false;  // all behind k is hidden
        return farSide >= 0 && Visit(farSide, p, cover, mayCull);
    }
    // Seen edge on, the node's own pieces cover no angle.
    if (node.left >= 0 && Visit(node.left, p, cover, mayCull)) return true;
    return node.right >= 0 && Visit(node.right, p, cover, mayCull);
}

// The eye is off the line here, so a piece spans less than half the circle and its two angles may
// be given in either order. Pieces cut from one wall are credited to the same segment index.
bool BSPTree::GetVisibleSplitSegment(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover) const {
    for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        const BSPTreeSegment& piece = pieces[i];
        const double from = AngleOf(PointAt(piece.index, piece.s) - p);
        const double to = AngleOf(PointAt(piece.index, piece.t) - p);
        if (cover.AddVisibleSegment(from, to, piece.index)) return true;
    }
    return false;
}

}  // namespace RingBoyGame
