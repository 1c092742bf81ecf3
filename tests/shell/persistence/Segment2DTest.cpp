/*
 * Checks the orientation and intersection helpers for flat segments, whose points are glm::vec3
 * with a z that takes no part. The intersection cases form a table, and each row runs twice with
 * the two segments exchanged, so the answer may not depend on which comes first.
 */
#include "shell/persistence/Segment2D.h"

#include <gtest/gtest.h>

using namespace Tarvex::Utils;

TEST(Segment2D, OrientationOfThreePoints) {
    // All three points lie on y = x, so the result is 0 although the last z is 5.
    EXPECT_EQ(Orientation({0, 0, 0}, {1, 1, 0}, {2, 2, 5}), 0);
    EXPECT_EQ(Orientation({0, 0, 0}, {0, 1, 0}, {1, 1, 0}), 1);  // turning right
    EXPECT_EQ(Orientation({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), 2);  // turning left
}

TEST(Segment2D, IntersectionOfTwoSegments) {
    struct Case {
        const char* what;
        glm::vec3 p1, q1, p2, q2;
        bool expected;
    };
    // In the "would cross if longer" row the lines y = x and x + y = 3 meet at (1.5, 1.5), past
    // the end of both segments.
    const Case cases[] = {
        {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},
        {"touching at an end point", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, true},
        {"end on the other's middle", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 3, 0}, true},
        {"collinear, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, true},
        {"collinear, apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false},
        {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false},
        {"would cross if longer", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 1, 0}, false},
        {"z is ignored", {0, 0, -4}, {2, 2, 9}, {0, 2, 3}, {2, 0, -1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsIntersect2D(c.p1, c.q1, c.p2, c.q2), c.expected) << c.what;
        EXPECT_EQ(IsIntersect2D(c.p2, c.q2, c.p1, c.q1), c.expected) << c.what << " (swapped)";
    }
}
