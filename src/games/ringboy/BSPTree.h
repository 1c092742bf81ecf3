#pragma once
// The walls of a stealth level as a binary space partition of their segments: built once per level,
// then walked front to back from an eye, each wall offering the angles it spans to an AngleCover until
// the whole circle is covered.
//
// Points are the map's (ground x, z); everything is worked out in double precision with the tolerance
// Helpers::MathUtils::EPSILON. A segment's front is the side its normal points to, to the right of the
// way from p0 to p1.
//
// The walk skips a subtree whose box, seen from the eye, lies within angles already covered: none of its
// pieces could add or emit anything. It does so only for an eye clear of every wall, because an eye
// standing on a wall covers the solid behind it wherever the walk meets that wall's line, and skipping
// would move that to a later piece of the same wall.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "games/ringboy/AngleCover.h"

namespace RingBoyGame {

// The part of map segment `index` between parameters s and t along p0 -> p1 (0 is p0, 1 is p1).
struct BSPTreeSegment {
    int index = 0;
    double s = 0, t = 1;

    friend bool operator==(const BSPTreeSegment&, const BSPTreeSegment&) = default;
};

// A node: its pieces are a run of the tree's piece list, the first being the dividing piece and the
// others lying on the same line. left holds what lies in front of that line, right what lies behind
// it; -1 for none. The box holds every piece of the node and of its subtrees.
struct BSPTreeNode {
    uint32_t first = 0, count = 0;
    int32_t left = -1, right = -1;
    glm::dvec2 boxMin{0}, boxMax{0};
};

class BSPTree {
public:
    struct SegmentData {
        glm::dvec2 p0{0}, p1{0};
        glm::dvec2 normal{0};                 // unit, the front
        glm::dvec2 dir{0};                    // unit, from p0 to p1
        glm::dvec2 vNormal0{0}, vNormal1{0};  // sums of the normals of every segment meeting at p0, at p1
    };
    // How a piece lies to a dividing line.
    enum class SplitType : int32_t {
        SPLIT_FRONT = 0,  // crosses it, its s end in front
        SPLIT_BACK = 1,   // crosses it, its s end behind
        COLLINEAR = 2,
        FRONT = 3,
        BACK = 4,
    };

    BSPTree() = default;
    // segments: (start, end) indices into points; no segment may have length 0.
    BSPTree(const std::vector<glm::vec2>& points, const std::vector<glm::ivec2>& segments);

    // Builds the tree of every segment, whole; cuts pieces where they cross a dividing line.
    void GenerateTree();
    // Covers what an eye at p sees into the lists (the caller clears them first), nearest first, in
    // diamond angles. Whether the whole circle got covered: the walk stops there.
    bool GetVisibleSegment(glm::dvec2 p, std::vector<VisibleSegment>& visibleSegments,
                           std::vector<glm::dvec2>& visibleAngles) const;

    SplitType GetSplitType(const BSPTreeSegment& piece, int m) const;
    // The parameter along the whole of segment k where its line meets the line of segment m.
    double Split(int m, int k) const;
    // The point of segment k at parameter x; exactly its end points at 0 and 1, so pieces of walls that
    // share a corner reach that corner at the very same angle.
    glm::dvec2 PointAt(int k, double x) const;

    const std::vector<SegmentData>& Segments() const { return segments; }
    // nullptr until the tree is built.
    const BSPTreeNode* Root() const { return nodes.empty() ? nullptr : &nodes.front(); }
    const std::vector<BSPTreeNode>& Nodes() const { return nodes; }
    const std::vector<BSPTreeSegment>& Pieces() const { return pieces; }

private:
    // Makes the node of the list and its subtrees; its index.
    int GenerateTree(std::vector<BSPTreeSegment> list);
    size_t GetBestDivideIndex(const std::vector<BSPTreeSegment>& list);
    // The box of node `index` from its pieces and its subtrees' boxes.
    void Bound(int index);
    // Whether the eye may stand on a wall: within a few tolerances of some segment, found by walking
    // down the tree on the eye's side of every dividing line (both sides near one). Looser than the walk's
    // own test, so it never misses a wall the walk would find the eye on.
    bool MayStandOnAWall(int node, glm::dvec2 p) const;
    // Whether the box of the node lies, seen from p, within one interval already covered.
    bool Hidden(const BSPTreeNode& node, glm::dvec2 p, const AngleCover& cover) const;
    bool Visit(int node, glm::dvec2 p, AngleCover& cover, bool mayCull) const;
    // The eye lies on the line of the node's pieces.
    bool VisitOnLine(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover, bool mayCull) const;
    bool GetVisibleSplitSegment(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover) const;

    std::vector<SegmentData> segments;
    std::vector<BSPTreeNode> nodes;  // the root first
    std::vector<BSPTreeSegment> pieces;
    std::vector<uint32_t> triedAt;   // build scratch: the candidate round that last tried each segment
    uint32_t round = 0;
};

}  // namespace RingBoyGame
