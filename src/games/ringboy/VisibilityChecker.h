#pragma once
// What an eye on the floor of a stealth level sees: the map of the level's walls (obstacle outlines plus
// the rectangle that encloses the level), built once into a partition tree and shared by every guard.
//
//   VisibilityChecker map(width, height);
//   map.AddPolygon(outline);          // each obstacle, its points running so its normals face outward
//   map.SetupFinalize();              // the enclosing rectangle, then the tree
//   map.GetVisibility(eye, arcs);     // once per guard and frame
//
// Queries reuse the checker's lists, so they run one after another and allocate nothing once the lists
// have grown to the level's size.
#include <vector>

#include <glm/glm.hpp>

#include "games/ringboy/AngleCover.h"
#include "games/ringboy/BSPTree.h"
#include "games/ringboy/VisibleArc.h"

namespace RingBoyGame {

class VisibilityChecker {
public:
    // The enclosing rectangle spans (0, 0) to (width, height) on the ground (x, z).
    VisibilityChecker(int width, int height);

    // Appends one closed outline. Its segment k runs from its point k to the next (the last back to the
    // first) and faces to its right, so an obstacle's outline runs counter-clockwise seen from above
    // (x right, z up). Repeated neighbouring points are dropped; an outline of fewer than three
    // different points adds nothing and answers false.
    bool AddPolygon(const std::vector<glm::vec2>& polygon);
    // Adds the enclosing rectangle, facing inward, and builds the tree. Call once, after the outlines.
    void SetupFinalize();
    // Fills visibleArcs with what an eye at pos sees, sorted by start angle: the whole circle for an eye
    // in the open, nothing for an eye that sees the back of a wall (inside an obstacle or outside the
    // rectangle).
    void GetVisibility(glm::vec2 pos, std::vector<VisibleArc>& visibleArcs);

    float Width() const { return width; }
    float Height() const { return height; }
    const BSPTree& Tree() const { return bspTree; }
    const std::vector<glm::vec2>& Points() const { return points; }
    const std::vector<glm::ivec2>& Segments() const { return segments; }
    const std::vector<glm::vec2>& SegmentNormals() const { return segmentNormals; }
    // The latest query's pieces of angle (degrees), in the order they were seen.
    const std::vector<VisibleSegment>& LastVisibleSegments() const { return visibleSegments; }

private:
    float width, height;
    BSPTree bspTree;
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> segmentNormals;
    std::vector<glm::ivec2> segments;
    std::vector<VisibleSegment> visibleSegments;
    std::vector<glm::dvec2> visibleAngles;
};

}  // namespace RingBoyGame
