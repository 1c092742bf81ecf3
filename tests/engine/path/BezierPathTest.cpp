/*
 * Builds small curves whose shape can be worked out by hand and compares the path's answers with
 * those numbers. Points go in through SetPoints, and the queries then turn a distance along the
 * curve into a point, direction or rotation, or a point in space into its closest place on the
 * curve. The later tests cover control points given by the caller, a path placed in the world by
 * its node, and paths with too few points to form a segment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/CapturedLog.h"
#include "engine/core/World.h"
#include "engine/path/BezierPath.h"

using engine::BezierPath;
using engine::EndOfPathInstruction;

namespace {

// Compares the distance between the two vectors, so the tolerance bounds the error as a whole and
// not per axis.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0, tolerance) << what << ": " << a.x << "," << a.y << "," << a.z;
}

TEST(BezierPath, StraightPathMapsDistancesByItsEndBehaviour) {
    BezierPath path;
    path.SetPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(path.Length(), 10, 1e-4f);
    struct Case {
        float distance;
        EndOfPathInstruction end;
        float x;
    };
    // The path is 10 long. LOOP wraps, so 13 gives 3 and -2 gives 8. REVERSE walks back after the
    // end, so 13 gives 7 and 23, past a full round trip of 20, gives 3. STOP clamps to 0 and 10.
    const Case cases[] = {
        {4, EndOfPathInstruction::LOOP, 4},     {13, EndOfPathInstruction::LOOP, 3},
        {-2, EndOfPathInstruction::LOOP, 8},    {13, EndOfPathInstruction::REVERSE, 7},
        {23, EndOfPathInstruction::REVERSE, 3}, {-3, EndOfPathInstruction::REVERSE, 3},
        {13, EndOfPathInstruction::STOP, 10},   {-3, EndOfPathInstruction::STOP, 0},
    };
    for (const Case& c : cases)
        ExpectNear(path.PointAtDistance(c.distance, c.end), {c.x, 0, 0}, 1e-3f,
                   "distance " + std::to_string(c.distance) + " end " + std::to_string(int(c.end)));
    ExpectNear(path.DirectionAtDistance(5), {1, 0, 0}, 1e-5f, "direction");
    const glm::quat r = path.RotationAtDistance(5);
    ExpectNear(r * glm::vec3(0, 0, 1), {1, 0, 0}, 1e-5f, "forward along the path");
    ExpectNear(r * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-5f, "up stays up");
}

TEST(BezierPath, CurvePassesThroughItsAnchorsAndFindsTheClosestPoint) {
    BezierPath path;
    path.SetPoints({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    const float length = path.Length();
    // The three chords are 4 each, 12 together; the factor leaves a tenth for how the length is
    // measured.
    EXPECT_GT(length, 3 * 4.0f * 0.9f);
    ExpectNear(path.PointAtDistance(0), {0, 0, 0}, 1e-4f, "start");
    ExpectNear(path.PointAtDistance(length, EndOfPathInstruction::STOP), {0, 4, 0}, 1e-4f, "end");
    // An anchor is on the curve: the closest point to it is itself.
    ExpectNear(path.ClosestPointOnPath({4, 4, 0}), {4, 4, 0}, 1e-2f, "anchor");
    const glm::vec3 probe(2, -3, 0);
    const float along = path.ClosestDistanceAlongPath(probe);
    const glm::vec3 closest = path.ClosestPointOnPath(probe);
    ExpectNear(path.PointAtDistance(along), closest, 1e-4f, "both answers agree");
    EXPECT_LT(along, length / 3);
    // Checks the answer by brute force: about 500 samples, none of which may be clearly nearer to
    // the probe.
    for (float d = 0; d <= length; d += length / 500)
        EXPECT_LE(glm::distance(probe, closest), glm::distance(probe, path.PointAtDistance(d)) + 1e-3f) << d;

    path.isClosed = true;
    // The field is written directly, so Rebuild has to follow before the closing segment counts.
    path.Rebuild();
    EXPECT_GT(path.Length(), length + 3.5f) << "a closed path has the way home too";
    ExpectNear(path.PointAtDistance(path.Length()), {0, 0, 0}, 1e-3f, "round to the start");
}

TEST(BezierPath, OwnControlPointsShapeTheCurveAndABadCountFallsBack) {
    BezierPath path;
    // Control points on the anchors: a straight segment walked unevenly in t but evenly in distance.
    path.SetPoints({{0, 0, 0}, {6, 0, 0}}, {{0, 0, 0}, {6, 0, 0}});
    EXPECT_NEAR(path.Length(), 6, 1e-3f);
    ExpectNear(path.PointAtDistance(1.5f), {1.5f, 0, 0}, 1e-2f, "even by distance");
    // With the control point on its anchor the derivative at t = 0 is zero, so it cannot be
    // normalized into a direction.
    ExpectNear(path.DirectionAtDistance(0), {1, 0, 0}, 1e-4f, "a flat end still has a direction");

    path.SetPoints({{0, 0, 0}, {0, 0, 6}}, {{3, 0, 0}, {3, 0, 6}});
    // Halfway is t = 0.5 by symmetry: x = (3*3 + 3*3) / 8 = 2.25 and z = (3*6 + 6) / 8 = 3.
    ExpectNear(path.PointAtDistance(path.Length() / 2), {2.25f, 0, 3}, 1e-2f, "bowed out by its controls");

    CapturedLog log;
    // One segment needs two control points and gets one.
    path.SetPoints({{0, 0, 0}, {0, 0, 6}}, {{3, 0, 0}});
    EXPECT_TRUE(log.Contains("controlPoints"));
    EXPECT_NEAR(path.Length(), 6, 1e-3f) << "smooths its anchors instead";
}

TEST(BezierPath, AnswersInWorldSpaceThroughItsNode) {
    engine::World world;
    engine::Node* node = world.CreateScene("Level")->CreateNode("Route");
    node->SetPosition({100, 0, 0});
    // A quarter turn about z takes local +x to world +y, so the end at local (2, 0, 0) lands on
    // (100, 2, 0).
    node->SetEulerAngles({0, 0, 90});
    auto* path = node->AddComponent<BezierPath>();
    path->SetPoints({{0, 0, 0}, {2, 0, 0}});
    ExpectNear(path->PointAtDistance(2, EndOfPathInstruction::STOP), {100, 2, 0}, 1e-4f, "turned a quarter");
    ExpectNear(path->DirectionAtDistance(1), {0, 1, 0}, 1e-4f, "direction turned too");
    ExpectNear(path->ClosestPointOnPath({90, 1, 0}), {100, 1, 0}, 1e-3f, "closest in world space");

    BezierPath empty;
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.PointAtDistance(5), glm::vec3(0));
    // A single point has no length, so it answers for whatever distance is asked.
    empty.SetPoints({{1, 2, 3}});
    EXPECT_EQ(empty.PointAtDistance(5), glm::vec3(1, 2, 3));
}

}  // namespace
