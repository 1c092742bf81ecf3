/*
 * Pins down plane geometry helpers with small cases that can be worked out by hand: angles, arcs,
 * segments and rays. Angles are in degrees, save for the ray's direction, which is in radians. The
 * cases lean on borders, such as the ends of an arc, vertical or parallel lines and values within
 * rounding of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/helpers/MathUtils.h"

using Helpers::MathUtils;

TEST(MathUtils, AnglesComeBackInZeroTo360) {
    struct Case {
        glm::vec2 direction;
        float degrees;
    };
    // The last direction lies about 6e-8 degrees below 0. Adding 360 to that in float rounds to
    // exactly 360, which is outside the range, so the result has to come back as 0.
    const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1e-9f}, 0}};
    for (const Case& c : cases) {
        const float a = MathUtils::GetNormalizeAngle(c.direction);
        EXPECT_NEAR(a, c.degrees, 1e-4f) << c.direction.x << "," << c.direction.y;
        EXPECT_TRUE(a >= 0 && a < 360);
    }
    EXPECT_NEAR(MathUtils::GetNormalizeAngle2D({0, 7, -1}), 270, 1e-4f) << "reads x and z";
    EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(-90), 270);
    // 725 - 2 * 360 = 5, so more than one turn has to be taken off.
    EXPECT_FLOAT_EQ(MathUtils::NormalizeAngle(725), 5);
    EXPECT_LT(MathUtils::NormalizeAngle(-1e-7f), 360.0f);
}

TEST(MathUtils, ArcMembershipWrapsThroughZeroPastHalfATurn) {
    struct Case {
        float a, a0, a1;
        bool between, strictly;
    };
    // A span above 180 means the arc on the other side: from 30 to 300 it runs through 0, so 5 is
    // in and 100 is out. In the last row, 90.000008 is the next float after 90.
    const Case cases[] = {
        {5, 30, 300, true, true},       // span 270: the arc through 0
        {100, 30, 300, false, false},
        {30, 30, 300, true, false},     // on the end: only the wide test takes it
        {45, 10, 90, true, true},
        {10, 10, 90, true, false},
        {95, 10, 90, false, false},
        {90.000008f, 10, 90, true, false},  // past the end by less than the tolerance
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::IsInBetweenAngle(c.a, c.a0, c.a1), c.between) << c.a << " in " << c.a0 << ".." << c.a1;
        EXPECT_EQ(MathUtils::IsStrictlyInBetweenAngle(c.a, c.a0, c.a1), c.strictly)
            << c.a << " strictly in " << c.a0 << ".." << c.a1;
    }
}

TEST(MathUtils, SegmentsAndPoints) {
    EXPECT_TRUE(MathUtils::IsCollinear({0, 0}, {1, 1}, {3, 3}));
    // The cross product is 1 * 3.01 - 1 * 3 = 0.01, which has to be more than the tolerance
    // allows.
    EXPECT_FALSE(MathUtils::IsCollinear({0, 0}, {1, 1}, {3, 3.01f}));
    EXPECT_TRUE(MathUtils::IsOnSegment({0.5f, 0.5f}, {0, 0}, {1, 1}));
    EXPECT_TRUE(MathUtils::IsOnSegment({1, 1}, {0, 0}, {1, 1}));
    EXPECT_FALSE(MathUtils::IsOnSegment({2, 2}, {0, 0}, {1, 1}));
    EXPECT_TRUE(MathUtils::IsOnSegment({0, 0.5f}, {0, 0}, {0, 1})) << "vertical segments measure along y";
    // The sign tells the side: positive to the left of the line from the first point to the
    // second, negative to the right.
    EXPECT_GT(MathUtils::IsLeft({0, 0}, {1, 0}, {0, 1}), 0);
    EXPECT_LT(MathUtils::IsLeft({0, 0}, {1, 0}, {0, -1}), 0);
    EXPECT_TRUE(MathUtils::IsSamePoint({1, 2}, {1 + 5e-6f, 2}));
    EXPECT_FALSE(MathUtils::IsSamePoint({1, 2}, {1, 2.001f}));

    // The projection falls at -1/4, 9/4 and 1/4 of the segment; the first two are held to its
    // ends.
    EXPECT_EQ(MathUtils::ClosestPointToSegment({-1, 5}, {0, 0}, {4, 0}), glm::vec2(0, 0));
    EXPECT_EQ(MathUtils::ClosestPointToSegment({9, 5}, {0, 0}, {4, 0}), glm::vec2(4, 0));
    EXPECT_EQ(MathUtils::ClosestPointToSegment({1, 5}, {0, 0}, {4, 0}), glm::vec2(1, 0));
}

TEST(MathUtils, RayMeetsTheSegmentLineOrItsNearerEndWhenParallel) {
    const float right = 0, up = static_cast<float>(M_PI / 2);
    glm::vec2 hit = MathUtils::RaySegmentIntersection_Simple({0, 0}, right, {3, -1}, {3, 1});
    EXPECT_NEAR(hit.x, 3, 1e-5f);
    EXPECT_NEAR(hit.y, 0, 1e-5f);
    hit = MathUtils::RaySegmentIntersection_Simple({1, 1}, up, {-2, 4}, {5, 4});
    EXPECT_NEAR(hit.x, 1, 1e-5f);
    EXPECT_NEAR(hit.y, 4, 1e-5f);
    // Along the segment's own line: the ray stops at the nearer end.
    hit = MathUtils::RaySegmentIntersection_Simple({0, 0}, right, {5, 0}, {2, 0});
    // The far end is given first, so the nearer one has to be found by distance and not by order.
    EXPECT_NEAR(hit.x, 2, 1e-5f);
    // Parallel with an end behind: the ray's own start.
    hit = MathUtils::RaySegmentIntersection_Simple({0, 0}, right, {-2, 0}, {2, 0});
    EXPECT_NEAR(hit.x, 0, 1e-5f);
}
