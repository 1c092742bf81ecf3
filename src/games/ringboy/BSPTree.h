#pragma once
// The walls of a stealth level as a binary space partition of their segments: built once per level,
// then walked front to back from an eye, each wall offering the angles it spans to an AngleCover until
// the whole circle is covered.
//
// Points are the map's (ground x, z); everything is worked out in double precision with the tolerance
// Helpers::MathUtils::EPSILON. A segment's front is the side its normal points to, to the right of the
// way from p0 to p1.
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
// it; -1 for none.
struct BSPTreeNode {
    uint32_t first = 0, count = 0;
    int32_t left = -1, right = -1;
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
    // Covers what an eye at p sees into the lists (the caller clears them first), nearest first. Whether
    // the whole circle got covered: the walk stops there.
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
    bool Visit(int node, glm::dvec2 p, AngleCover& cover) const;
    // The eye lies on the line of the node's pieces.
    bool VisitOnLine(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover) const;
    bool GetVisibleSplitSegment(const BSPTreeNode& node, glm::dvec2 p, AngleCover& cover) const;

    std::vector<SegmentData> segments;
    std::vector<BSPTreeNode> nodes;  // the root first
    std::vector<BSPTreeSegment> pieces;
    std::vector<uint32_t> triedAt;   // build scratch: the candidate round that last tried each segment
    uint32_t round = 0;
};

}  // namespace RingBoyGame
