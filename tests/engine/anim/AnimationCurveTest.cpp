// Curves of level data: through their keys, held beyond them, and never past the keys' values between
// them, so a jump's height never sinks below the road and a slide's progress never runs backwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationCurve.h"

using engine::AnimationCurve;

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsTheEndsBeyondThem) {
    const AnimationCurve curve{{{0, 0}, {0.3f, 0.8f}, {0.5f, 1}, {1, 0}}};
    for (const glm::vec2& key : curve.keys) EXPECT_FLOAT_EQ(curve.Evaluate(key.x), key.y);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ((AnimationCurve{{{0.5f, 3}}}.Evaluate(0)), 3);
}

TEST(AnimationCurve, StaysWithinItsKeysBetweenThem) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> keys;
    };
    const Case cases[] = {
        {"a jump", {{0, 0}, {0.5f, 1}, {1, 0}}},
        {"a rise that nearly stops", {{0, 0}, {0.1f, 0.9f}, {0.9f, 0.95f}, {1, 1}}},
        {"a step down", {{0, 1}, {0.45f, 1}, {0.55f, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        const AnimationCurve curve{c.keys};
        for (size_t k = 0; k + 1 < c.keys.size(); ++k) {
            const glm::vec2 a = c.keys[k], b = c.keys[k + 1];
            float previous = a.y;
            for (int i = 1; i <= 50; ++i) {
                const float v = curve.Evaluate(a.x + (b.x - a.x) * static_cast<float>(i) / 50);
                EXPECT_GE(v, std::min(a.y, b.y) - 1e-6f) << c.name << " between keys " << k << " and " << k + 1;
                EXPECT_LE(v, std::max(a.y, b.y) + 1e-6f) << c.name << " between keys " << k << " and " << k + 1;
                EXPECT_TRUE(b.y >= a.y ? v >= previous - 1e-6f : v <= previous + 1e-6f) << c.name << " turns back";
                previous = v;
            }
        }
    }
    // A key between a rise and a fall is a smooth top: the curve is level there.
    const AnimationCurve jump{cases[0].keys};
    EXPECT_NEAR(jump.Evaluate(0.49f), jump.Evaluate(0.51f), 1e-4f);
    EXPECT_GT(jump.Evaluate(0.25f), 0.5f) << "rounder than a straight line up";
}
