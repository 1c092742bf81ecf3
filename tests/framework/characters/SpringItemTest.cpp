// The spring's tube mesh and its rings turning towards their next rotation.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "CharacterFixture.h"
#include "framework/characters/SpringItem.h"
#include "support/CapturedLog.h"

#include <string>
#include <vector>

namespace CharactersTest {
namespace {

using Characters::SpringItem;

class SpringItemTest : public CharacterFixture {
protected:
    // A spring at x = 10 with `rings` rings one unit apart up the y axis, each a circle of
    // `points` vertex nodes of radius 1 in the xz plane.
    SpringItem* Spring(int rings, int points = SpringItem::MAX_POINTS) {
        engine::Node* root = scene->CreateNode("Spring");
        root->SetActive(false);
        root->SetPosition({10, 0, 0});
        for (int i = 0; i < rings; ++i) {
            engine::Node* ring = root->CreateChild("Ring" + std::to_string(i));
            ring->SetLocalPosition({0, static_cast<float>(i), 0});
            ring->AddComponent<Characters::SpringNode>();
            for (int k = 0; k < points; ++k) {
                // The angle divides by MAX_POINTS, not by `points`, so a short ring is an arc and
                // not a coarser circle: four points stand at 0, 36, 72 and 108 degrees.
                const float a = 2 * 3.14159265f * k / SpringItem::MAX_POINTS;
                ring->CreateChild("V" + std::to_string(k))->SetLocalPosition({std::cos(a), 0, std::sin(a)});
            }
        }
        auto* spring = root->AddComponent<SpringItem>();
        // The rings and their vertices must exist by now, because the tests read the mesh straight
        // after this activation, before any frame.
        root->SetActive(true);
        return spring;
    }
};

TEST_F(SpringItemTest, BuildsAnOpenTubeBetweenConsecutiveRings) {
    SpringItem* spring = Spring(3);
    EXPECT_EQ(spring->maxPoints, 3);
    const Characters::SpringMesh& mesh = spring->mesh;
    // Three rings of ten vertices, stored ring after ring: vertex k of ring i has index 10 * i +
    // k.
    ASSERT_EQ(mesh.vertices.size(), 30u);
    // Index 12 is ring 1, vertex 2, at 72 degrees. The expected x leaves out the root's offset of
    // 10, so a mesh in world space would fail.
    EXPECT_NEAR(glm::distance(mesh.vertices[12], glm::vec3(std::cos(2 * 3.14159265f * 2 / 10), 1, std::sin(2 * 3.14159265f * 2 / 10))), 0, 1e-5f)
        << "ring 1, vertex 2, in the spring's own frame";
    // Two ring pairs with nine quads of two triangles each make 36 triangles, or 108 indices.
    // Closing the seam would take a tenth quad for each pair.
    ASSERT_EQ(mesh.triangles.size(), 2u * 9 * 2 * 3) << "nine quads per ring pair: the seam stays open";
    // The first quad joins vertices 0 and 1 of ring 0 to 10 and 11 of ring 1, cut along the edge
    // from 1 to 10. The last quad repeats this with 18, 19, 28 and 29.
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6), (std::vector<int>{0, 1, 10, 10, 1, 11}));
    EXPECT_EQ(std::vector<int>(mesh.triangles.end() - 6, mesh.triangles.end()), (std::vector<int>{18, 19, 28, 28, 19, 29}));
    EXPECT_EQ(mesh.uv[0], glm::vec2(0, 1));
    EXPECT_EQ(mesh.uv[1], glm::vec2(0, 0));
    ASSERT_EQ(mesh.normals.size(), 30u);
    EXPECT_NEAR(glm::length(mesh.normals[13]), 1, 1e-5f);
    EXPECT_NEAR(mesh.normals[13].y, 0, 1e-5f) << "a straight tube's normals point sideways";

    // Moves vertex 0 of ring 2, which is index 20 in the mesh. The new position is seen after the
    // next frame.
    spring->GetNode()->Child(2)->Child(0)->SetLocalPosition({3, 0, 0});
    world.Tick(FRAME);
    EXPECT_NEAR(spring->mesh.vertices[20].x, 3, 1e-5f) << "the mesh follows its vertex nodes";
}

TEST_F(SpringItemTest, ARingShortOfVerticesIsReportedAndStaysInRange) {
    // The capture has to be in place before the spring is built, since that is when the short ring
    // is reported.
    CapturedLog log;
    SpringItem* spring = Spring(2, 4);
    // Each ring still fills ten places although it has only four nodes, so the indices of the
    // following ring do not shift.
    EXPECT_EQ(spring->mesh.vertices.size(), 20u);
    EXPECT_TRUE(log.Contains("ring Ring0 has fewer than 10"));
    EXPECT_EQ(spring->mesh.vertices[19], glm::vec3(0, 1, 0)) << "missing vertices sit at the ring's centre";
}

TEST_F(SpringItemTest, RingsTurnSmoothlyToTheirNextRotation) {
    SpringItem* spring = Spring(1);
    Characters::SpringNode* ring = spring->childPoints[0].Get();
    EXPECT_EQ(ring->nextRotation, glm::quat(1, 0, 0, 0));
    const glm::quat target = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    ring->SetNextRotation(target);
    world.Tick(0.1f);
    const float first = glm::degrees(glm::angle(ring->GetNode()->LocalRotation()));
    // The step covers 0.1 * 5 = 0.5 of the remaining angle, so 45 of the 90 degrees.
    EXPECT_NEAR(first, 45, 0.5f) << "half the way at 0.1 s x rate 5";
    // The remainder shrinks by a share in each step. Over 2 s at rate 5 it falls to about e^-10 of
    // 45 degrees, near 0.002, which is within the tolerance below.
    Run(2);
    EXPECT_NEAR(glm::degrees(glm::angle(ring->GetNode()->LocalRotation())), 90, 0.01f);
}

}  // namespace
}  // namespace CharactersTest
