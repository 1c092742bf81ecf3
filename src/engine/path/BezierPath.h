#pragma once
// A smooth path through anchor points, made of cubic Bezier segments, walked by distance.
//
// Anchors and control points are in the node's local space; queries answer in world space through the
// node's transform (a path built in code without a node uses its local points as world points).
// Distances are measured along the curve in local units, from an arc-length table built once: a path
// node is expected to keep scale 1.
//
// Control points come two per segment (the one leaving anchor i, then the one arriving at anchor
// i + 1; a closed path has one more segment, from the last anchor back to the first). Without them
// the path passes smoothly through the anchors on its own. Change anchors or control points through
// SetPoints, or call Rebuild after writing the fields.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

// What a walker does once its distance runs past the end of the path.
enum class EndOfPathInstruction { LOOP, REVERSE, STOP };
const std::vector<std::pair<std::string, int>>& EnumNames(EndOfPathInstruction);

class BezierPath : public Component {
public:
    std::vector<glm::vec3> anchors;        // local; the path passes through each, in order
    std::vector<glm::vec3> controlPoints;  // local; empty, or two per segment
    bool isClosed = false;

    void SetPoints(std::vector<glm::vec3> newAnchors, std::vector<glm::vec3> newControlPoints = {}, bool closed = false);
    void Rebuild();

    float Length() const;  // 0 with fewer than two anchors
    // World point at a distance along the path; the end behaviour maps distances outside 0..Length.
    glm::vec3 PointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::LOOP) const;
    // Unit world direction of travel at that distance (forward along the path, even while reversing).
    glm::vec3 DirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::LOOP) const;
    // A rotation whose forward (+z) is the direction of travel, up as close to world up as it can be.
    glm::quat RotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::LOOP) const;
    // The point of the path nearest a world point, and its distance along the path.
    glm::vec3 ClosestPointOnPath(const glm::vec3& worldPoint) const;
    float ClosestDistanceAlongPath(const glm::vec3& worldPoint) const;

    void OnCreate() override;

    static void Describe(TypeBuilder& t);

private:
    struct Sample {
        float distance;  // from the start of the path
        int segment;
        float t;         // curve parameter within the segment
        glm::vec3 point; // local
    };
    struct Nearest {
        glm::vec3 point;
        float distance;
    };

    void EnsureBuilt() const;
    int SegmentCount() const;
    // The four points of a segment: anchor, leaving control, arriving control, anchor.
    void SegmentPoints(int segment, glm::vec3 out[4]) const;
    glm::vec3 LocalPointAt(int segment, float t) const;
    glm::vec3 LocalTangentAt(int segment, float t) const;
    // The segment and parameter at a distance already brought into 0..Length.
    std::pair<int, float> Locate(float distance) const;
    float MapDistance(float distance, EndOfPathInstruction end) const;
    Nearest FindNearest(const glm::vec3& worldPoint) const;
    glm::vec3 ToWorld(const glm::vec3& local) const;
    glm::vec3 DirectionToWorld(const glm::vec3& local) const;

    mutable std::vector<Sample> table;
    mutable bool built = false;
    mutable bool useOwnControls = false;
};

}  // namespace engine
