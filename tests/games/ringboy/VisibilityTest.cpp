// What an eye sees on a map of walls: the angles a query covers, the partition tree's pieces, and the
// arcs checked against a plain line-of-sight test on random maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "framework/helpers/MathUtils.h"
#include "games/ringboy/AngleCover.h"
#include "games/ringboy/DiamondAngle.h"
#include "games/ringboy/FieldOfView.h"
#include "games/ringboy/VisibilityChecker.h"

using RingBoyGame::AngleCover;
using RingBoyGame::BSPTree;
using RingBoyGame::VisibilityChecker;
using RingBoyGame::VisibleArc;
using RingBoyGame::VisibleSegment;

namespace {

using Outline = std::vector<glm::vec2>;

// An obstacle outline, counter-clockwise seen from above (normals outward).
Outline Box(glm::vec2 min, glm::vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

Outline TurnedBox(glm::vec2 centre, glm::vec2 half, float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 u(std::cos(r), std::sin(r)), v(-u.y, u.x);
    return {centre - u * half.x - v * half.y, centre + u * half.x - v * half.y, centre + u * half.x + v * half.y,
            centre - u * half.x + v * half.y};
}

VisibilityChecker MapOf(int width, int height, const std::vector<Outline>& obstacles) {
    VisibilityChecker map(width, height);
    for (const Outline& o : obstacles) map.AddPolygon(o);
    map.SetupFinalize();
    return map;
}

double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

double DistanceToLine(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    return std::abs(Cross(b - a, p - a)) / glm::length(b - a);
}

double DistanceToSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
    const glm::dvec2 d = b - a;
    const double t = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0, 1.0);
    return glm::length(p - (a + d * t));
}

// Whether the open segments p-q and a-b cross.
bool Crosses(glm::dvec2 p, glm::dvec2 q, glm::dvec2 a, glm::dvec2 b) {
    const double d1 = Cross(q - p, a - p), d2 = Cross(q - p, b - p);
    const double d3 = Cross(b - a, p - a), d4 = Cross(b - a, q - a);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool InsideAny(glm::vec2 p, const std::vector<Outline>& obstacles) {
    for (const Outline& o : obstacles) {
        bool inside = true;
        for (size_t i = 0; i < o.size(); ++i)
            inside = inside && Cross(glm::dvec2(o[(i + 1) % o.size()]) - glm::dvec2(o[i]), glm::dvec2(p) - glm::dvec2(o[i])) > 0;
        if (inside) return true;
    }
    return false;
}

// The arcs sorted by start, each starting where the one before ended, from 0 round to 360; pieces of
// no width may lie anywhere on the way.
void ExpectWholeCircleOnce(const std::vector<VisibleArc>& arcs, const std::string& where) {
    ASSERT_FALSE(arcs.empty()) << where;
    double reached = 0;
    for (size_t i = 0; i < arcs.size(); ++i) {
        const glm::dvec2 range = arcs[i].angleRange;
        EXPECT_LE(range.x, range.y) << where << ", arc " << i;
        if (i > 0) {
            EXPECT_GE(range.x, arcs[i - 1].angleRange.x) << where << ", arc " << i << " out of order";
        }
        if (range.x == range.y) continue;
        EXPECT_NEAR(range.x, reached, 1e-9) << where << ", arc " << i;
        reached = range.y;
    }
    EXPECT_NEAR(reached, 360, 1e-9) << where;
}

// Degrees by which the ray from the eye at `angle` passes outside the angle the segment a-b spans from
// the eye (0 inside it).
double DegreesOutside(glm::dvec2 eye, double angle, glm::dvec2 a, glm::dvec2 b) {
    const glm::dvec2 ray{std::cos(glm::radians(angle)), std::sin(glm::radians(angle))};
    auto turn = [&](glm::dvec2 to) { return glm::degrees(std::atan2(Cross(ray, to - eye), glm::dot(ray, to - eye))); };
    const double ta = turn(a), tb = turn(b);
    return (ta > 0) == (tb > 0) ? std::min(std::abs(ta), std::abs(tb)) : 0;
}

// Every piece seen lies on the wall it is credited to, inside the segment. Inside is judged by angle:
// on a wall seen edge-on the last bit of rounding in an angle moves its wall point a millimetre.
void ExpectArcsOnTheirWalls(const VisibilityChecker& map, glm::vec2 eye, const std::string& where) {
    const auto& seen = map.LastVisibleSegments();
    for (const VisibleSegment& piece : seen) {
        const glm::ivec2 ends = map.Segments()[piece.index];
        const glm::dvec2 a = map.Points()[ends.x], b = map.Points()[ends.y];
        for (const double angle : {piece.range.x, piece.range.y}) {
            const glm::dvec2 p = VisibleArc::WallPoint(eye, angle, map.Points()[ends.x], map.Points()[ends.y]);
            EXPECT_LT(DistanceToLine(p, a, b), 1e-4) << where << ", segment " << piece.index;
            EXPECT_LT(DegreesOutside(eye, angle, a, b), 1e-9) << where << ", segment " << piece.index << " beyond its ends";
        }
    }
}

// --- the covered list

struct Cover {
    const char* name;
    std::vector<glm::dvec2> before;
    glm::dvec2 span;
    std::vector<glm::dvec2> emitted;
    std::vector<glm::dvec2> after;
};

class CoveringASpan : public ::testing::TestWithParam<Cover> {};

TEST_P(CoveringASpan, EmitsOnlyWhatWasOpenAndMergesInPlace) {
    const Cover& c = GetParam();
    std::vector<VisibleSegment> emitted;
    std::vector<glm::dvec2> covered = c.before;
    AngleCover cover(emitted, covered);
    // A span one interval holds already is what the tree's walk may skip: covering it emits nothing.
    EXPECT_EQ(cover.IsCovered(c.span.x, c.span.y), c.emitted.empty());
    EXPECT_FALSE(cover.AddVisibleSegmentOrdered(c.span.x, c.span.y, 7));
    EXPECT_TRUE(cover.IsCovered(c.span.x, c.span.y));
    std::vector<glm::dvec2> ranges;
    for (const VisibleSegment& e : emitted) {
        EXPECT_EQ(e.index, 7);
        ranges.push_back(e.range);
    }
    std::sort(ranges.begin(), ranges.end(), [](glm::dvec2 a, glm::dvec2 b) { return a.x < b.x; });
    EXPECT_EQ(ranges, c.emitted);
    EXPECT_EQ(covered, c.after);
}

// Diamond angles (a quarter turn a unit), as the cover keeps them.
INSTANTIATE_TEST_SUITE_P(
    AngleCover, CoveringASpan,
    ::testing::Values(
        Cover{"Empty", {}, {0.4, 0.8}, {{0.4, 0.8}}, {{0.4, 0.8}}},
        Cover{"AlreadyCovered", {{0.2, 1.2}}, {0.4, 0.8}, {}, {{0.2, 1.2}}},
        Cover{"StartsInsideEndsInside", {{0, 0.4}, {0.8, 1.2}, {1.6, 2}}, {0.2, 1.8}, {{0.4, 0.8}, {1.2, 1.6}}, {{0, 2}}},
        Cover{"StartsInsideEndsOpen", {{0, 0.4}, {0.8, 1.2}}, {0.2, 1.4}, {{0.4, 0.8}, {1.2, 1.4}}, {{0, 1.4}}},
        Cover{"StartsOpenEndsInside", {{0.4, 0.8}, {1.2, 1.6}}, {0.2, 1.4}, {{0.2, 0.4}, {0.8, 1.2}}, {{0.2, 1.6}}},
        Cover{"OpenAroundTwo", {{0, 0.04}, {0.4, 0.8}, {1.2, 1.6}, {3.6, 3.64}}, {0.2, 1.8},
              {{0.2, 0.4}, {0.8, 1.2}, {1.6, 1.8}}, {{0, 0.04}, {0.2, 1.8}, {3.6, 3.64}}},
        Cover{"OpenBetween", {{0, 0.04}, {3.6, 3.64}}, {0.2, 1.8}, {{0.2, 1.8}}, {{0, 0.04}, {0.2, 1.8}, {3.6, 3.64}}},
        Cover{"TouchingIsJoined", {{0, 0.4}}, {0.4, 0.8}, {{0.4, 0.8}}, {{0, 0.8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AngleCover, ASpanOverHalfTheCircleGoesThroughZeroAndTheLastGapFillsTheView) {
    std::vector<VisibleSegment> emitted;
    std::vector<glm::dvec2> covered;
    AngleCover cover(emitted, covered);
    EXPECT_FALSE(cover.AddVisibleSegment(3.5, 0.5, 1));  // the quarter turn through 0
    EXPECT_EQ(covered, (std::vector<glm::dvec2>{{0, 0.5}, {3.5, 4}}));
    EXPECT_FALSE(cover.AddVisibleSegment(0.5, 2.5, 2));  // exactly half the circle: the way up
    EXPECT_TRUE(cover.AddVisibleSegment(2.5, 3.5, 3));
    EXPECT_TRUE(cover.CheckFullView());
    EXPECT_EQ(covered, (std::vector<glm::dvec2>{{0, 4}}));
}

// The diamond angle orders directions as their true angle does, all round the circle and on both sides
// of every axis, and turns back into the true angle in degrees and into the direction.
TEST(DiamondAngle, FollowsTheTrueAngleAndTurnsBackIntoDegreesAndDirections) {
    std::vector<glm::dvec2> directions;
    for (int i = 0; i < 3600; ++i) {
        const double r = glm::radians(i / 10.0 + 0.0123);
        directions.emplace_back(std::cos(r) * (1 + i % 7), std::sin(r) * (1 + i % 7));
    }
    for (const glm::dvec2 axis : {glm::dvec2(1, 0), glm::dvec2(0, 1), glm::dvec2(-1, 0), glm::dvec2(0, -1)})
        for (const double off : {-1e-9, 0.0, 1e-9}) directions.push_back(axis + glm::dvec2(-axis.y, axis.x) * off);
    auto degrees = [](glm::dvec2 v) { return Helpers::MathUtils::GetNormalizeAngleDouble(v); };
    std::sort(directions.begin(), directions.end(),
              [&](glm::dvec2 a, glm::dvec2 b) { return degrees(a) < degrees(b); });
    for (size_t i = 0; i < directions.size(); ++i) {
        const glm::dvec2 v = directions[i];
        const double a = RingBoyGame::DiamondAngle::Of(v);
        const std::string where = "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
        EXPECT_GE(a, 0) << where;
        EXPECT_LT(a, 4) << where;
        EXPECT_NEAR(RingBoyGame::DiamondAngle::ToDegrees(a), degrees(v), 1e-11) << where;
        const glm::dvec2 direction = RingBoyGame::DiamondAngle::Direction(a);
        EXPECT_NEAR(direction.x, glm::normalize(v).x, 1e-12) << where;
        EXPECT_NEAR(direction.y, glm::normalize(v).y, 1e-12) << where;
        if (i > 0) {
            EXPECT_LT(RingBoyGame::DiamondAngle::Of(directions[i - 1]), a) << where;
        }
        EXPECT_NEAR(RingBoyGame::DiamondAngle::Of(-v), std::fmod(a + 2, 4), 1e-15) << where << " turned half round";
    }
    EXPECT_EQ(RingBoyGame::DiamondAngle::Of({1, 0}), 0);
    EXPECT_EQ(RingBoyGame::DiamondAngle::ToDegrees(0), 0);
    EXPECT_EQ(RingBoyGame::DiamondAngle::ToDegrees(4), 360);
    EXPECT_EQ(RingBoyGame::DiamondAngle::Direction(4), glm::dvec2(1, 0));
}

// --- queries

TEST(Visibility, AnEyeInAnEmptyRoomSeesTheFourWallsOnceAndTheEastWallInTwoArcs) {
    VisibilityChecker map = MapOf(10, 6, {});
    std::vector<VisibleArc> arcs;
    const glm::vec2 eye(3, 2);
    map.GetVisibility(eye, arcs);
    ExpectWholeCircleOnce(arcs, "empty room");
    ExpectArcsOnTheirWalls(map, eye, "empty room");
    ASSERT_EQ(arcs.size(), 5u);
    // The east wall x = 10 is seen from angle 0 up and down to 360.
    EXPECT_NEAR(arcs.front().rightPoint.x, 10, 1e-4);
    EXPECT_NEAR(arcs.front().rightPoint.y, 2, 1e-4);
    EXPECT_NEAR(arcs.back().leftPoint.x, 10, 1e-4);
    EXPECT_NEAR(arcs.back().leftPoint.y, 2, 1e-4);
    // Corner (10, 6) ends the first arc.
    EXPECT_NEAR(arcs.front().angleRange.y, glm::degrees(std::atan2(4.0, 7.0)), 1e-4);
}

// Where the ray from the eye at the angle meets the wall the eye sees there.
glm::vec2 SeenAt(const std::vector<VisibleArc>& arcs, glm::vec2 eye, double angle) {
    for (const VisibleArc& arc : arcs)
        if (arc.angleRange.x <= angle && angle <= arc.angleRange.y) return arc.WallPointAt(eye, angle);
    ADD_FAILURE() << "no arc at " << angle;
    return eye;
}

TEST(Visibility, ANearerWallHidesTheFartherOneAndTheFartherFillsItsGaps) {
    // A block to the east of the eye, between it and the east wall.
    VisibilityChecker map = MapOf(20, 10, {Box({8, 4}, {9, 6})});
    std::vector<VisibleArc> arcs;
    const glm::vec2 eye(2, 5);
    map.GetVisibility(eye, arcs);
    ExpectWholeCircleOnce(arcs, "block");
    ExpectArcsOnTheirWalls(map, eye, "block");
    const double edge = glm::degrees(std::atan2(1.0, 6.0));  // the block's corners
    for (const double angle : {0.0, edge / 2, edge - 0.01, 360 - edge / 2, 360 - edge + 0.01})
        EXPECT_NEAR(SeenAt(arcs, eye, angle).x, 8, 1e-4) << "the block's west face at " << angle;
    for (const double angle : {edge + 0.01, edge + 5, 360 - edge - 0.01, 360 - edge - 5})
        EXPECT_NEAR(SeenAt(arcs, eye, angle).x, 20, 1e-4) << "the east wall beside the block at " << angle;
}

// The pieces of every segment in the tree cover it exactly once from 0 to 1, however the dividing
// lines cut it.
TEST(Visibility, TheTreesPiecesTileEverySegment) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(1, 29), size(0.3f, 3), turn(0, 180);
    std::vector<Outline> obstacles;
    for (int i = 0; i < 40; ++i) obstacles.push_back(TurnedBox({at(random), at(random)}, {size(random), size(random)}, turn(random)));
    VisibilityChecker map = MapOf(30, 30, obstacles);
    const BSPTree& tree = map.Tree();
    std::vector<std::vector<glm::dvec2>> pieces(tree.Segments().size());
    for (const RingBoyGame::BSPTreeSegment& piece : tree.Pieces())
        pieces[piece.index].push_back({std::min(piece.s, piece.t), std::max(piece.s, piece.t)});
    EXPECT_GT(tree.Pieces().size(), tree.Segments().size()) << "overlapping boxes cut each other";
    for (size_t k = 0; k < pieces.size(); ++k) {
        auto& list = pieces[k];
        std::sort(list.begin(), list.end(), [](glm::dvec2 a, glm::dvec2 b) { return a.x < b.x; });
        ASSERT_FALSE(list.empty()) << "segment " << k;
        EXPECT_EQ(list.front().x, 0.0) << "segment " << k;
        EXPECT_EQ(list.back().y, 1.0) << "segment " << k;
        for (size_t i = 1; i < list.size(); ++i) EXPECT_NEAR(list[i].x, list[i - 1].y, 1e-12) << "segment " << k;
    }
}

// On random maps of turned, overlapping boxes: an enclosed eye sees the whole circle once, every arc
// lies on its wall, and the sight test agrees with a plain line-of-sight test wherever the answer does
// not hang on rounding (a target close to a wall or a ray grazing a corner).
TEST(Visibility, RandomMapsAgreeWithPlainLineOfSight) {
    std::mt19937 random(2024);
    int checked = 0, seen = 0;
    for (int round = 0; round < 25; ++round) {
        const int side = 24;
        std::uniform_real_distribution<float> at(1, side - 1), size(0.2f, 1.5f), turn(0, 180);
        std::vector<Outline> obstacles;
        for (int i = 0; i < 20; ++i) obstacles.push_back(TurnedBox({at(random), at(random)}, {size(random), size(random)}, turn(random)));
        VisibilityChecker map = MapOf(side, side, obstacles);
        std::vector<std::pair<glm::dvec2, glm::dvec2>> walls;
        for (const glm::ivec2& s : map.Segments()) walls.emplace_back(map.Points()[s.x], map.Points()[s.y]);

        RingBoyGame::FieldOfView fov;
        fov.viewRange = 1000;
        for (int e = 0; e < 8; ++e) {
            glm::vec2 eye;
            do eye = {at(random), at(random)};
            while (InsideAny(eye, obstacles));
            const std::string where = "round " + std::to_string(round) + ", eye (" + std::to_string(eye.x) + ", " +
                                      std::to_string(eye.y) + ")";
            fov.origin = eye;
            map.GetVisibility(eye, fov.visibleArcs);
            ExpectWholeCircleOnce(fov.visibleArcs, where);
            ExpectArcsOnTheirWalls(map, eye, where);
            for (int t = 0; t < 60; ++t) {
                const glm::vec2 target(at(random), at(random));
                const glm::dvec2 p(eye), q(target);
                bool clear = true, doubtful = false;
                for (const auto& [a, b] : walls) {
                    doubtful = doubtful || DistanceToSegment(q, a, b) < 1e-3 || DistanceToSegment(a, p, q) < 1e-3 ||
                               DistanceToSegment(b, p, q) < 1e-3;
                    clear = clear && !Crosses(p, q, a, b);
                }
                if (doubtful) continue;
                const glm::vec2 v = target - eye;
                EXPECT_EQ(fov.IsInView(Helpers::MathUtils::GetNormalizeAngle(v), glm::length(v)), clear)
                    << where << ", target (" << target.x << ", " << target.y << ")";
                ++checked;
                seen += clear;
            }
        }
    }
    EXPECT_GT(checked, 10000);
    EXPECT_GT(seen, checked / 5);  // both answers are well represented
    EXPECT_LT(seen, checked * 4 / 5);
}

TEST(Visibility, AnEyeBehindAWallSeesNothing) {
    VisibilityChecker map = MapOf(10, 10, {Box({3, 3}, {6, 6})});
    std::vector<VisibleArc> arcs;
    for (const glm::vec2 eye : {glm::vec2(4, 5), glm::vec2(-1, 5), glm::vec2(5, 12)}) {
        map.GetVisibility(eye, arcs);
        EXPECT_TRUE(arcs.empty()) << "eye (" << eye.x << ", " << eye.y << ")";
    }
}

// An eye on a wall or a corner: the solid behind it hides its half plane, or its corner wedge; the
// rest is seen whole.
TEST(Visibility, AnEyeOnAWallOrACornerSeesTheOpenSideOnly) {
    VisibilityChecker map = MapOf(10, 10, {Box({4, 4}, {6, 6})});
    std::vector<VisibleArc> arcs;
    struct Case {
        glm::vec2 eye;
        double hiddenFrom, hiddenTo;  // the hidden angles; through 0 when from > to
    } cases[] = {
        {{5, 4}, 0, 180},      // the block's south face: all of the north is inside the block
        {{6, 5}, 90, 270},     // the east face
        {{4, 4}, 0, 90},       // the south-west corner: the block fills the north-east quarter
        {{6, 6}, 180, 270},    // the north-east corner
        {{0, 5}, 90, 270},     // the map's west wall
    };
    for (const Case& c : cases) {
        map.GetVisibility(c.eye, arcs);
        const std::string where = "eye (" + std::to_string(c.eye.x) + ", " + std::to_string(c.eye.y) + ")";
        ASSERT_FALSE(arcs.empty()) << where;
        ExpectWholeCircleOnce(arcs, where);
        for (const VisibleArc& arc : arcs) {
            const double middle = (arc.angleRange.x + arc.angleRange.y) / 2;
            const bool hidden = middle > c.hiddenFrom && middle < c.hiddenTo;
            const float reach = glm::distance(arc.WallPointAt(c.eye, middle), c.eye);
            if (hidden) {
                EXPECT_LT(reach, 1e-3f) << where << " sees into the wall at " << middle;
            } else {
                EXPECT_GT(reach, 1e-3f) << where << " is blind at " << middle;
            }
        }
    }
}

// Walls meeting at corners and T-junctions (boxes of a maze touching end to end, on a grid that floats
// cannot hold exactly) offer each corner at the same angle from every side, so no eye in the open ever
// sees a sliver of a wall's back and goes blind.
TEST(Visibility, SharedCornersNeverBlankTheView) {
    const float cell = 0.7f;
    std::vector<Outline> maze;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coin(0, 2);
    for (int i = 1; i < 12; ++i)
        for (int j = 1; j < 12; ++j) {
            if (coin(random) == 0) maze.push_back(Box({i * cell, j * cell}, {(i + 1) * cell, (j + 0.3f) * cell}));
            if (coin(random) == 0) maze.push_back(Box({i * cell, j * cell}, {(i + 0.3f) * cell, (j + 1) * cell}));
        }
    VisibilityChecker map = MapOf(10, 10, maze);
    std::vector<VisibleArc> arcs;
    int eyes = 0;
    for (int i = 2; i < 48; ++i)
        for (int j = 2; j < 48; ++j) {
            // Eyes on the grid's lines as well as between them.
            const glm::vec2 eye(i * cell / 4, j * cell / 4);
            if (InsideAny(eye, maze)) continue;
            bool onWall = false;
            for (const glm::ivec2& s : map.Segments())
                onWall = onWall || DistanceToSegment(eye, map.Points()[s.x], map.Points()[s.y]) < 1e-4;
            if (onWall) continue;
            map.GetVisibility(eye, arcs);
            ExpectWholeCircleOnce(arcs, "eye (" + std::to_string(eye.x) + ", " + std::to_string(eye.y) + ")");
            ++eyes;
        }
    EXPECT_GT(eyes, 1000);
}

}  // namespace
