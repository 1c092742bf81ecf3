/*
 * Casts rays through small scenes and checks which collider answers, where it was struck and which
 * body it belongs to. Each test builds its own Physics3DScene, then passes its world, or a Camera
 * placed in it, to the Physics3D queries. A query's result tests false when nothing was struck, so
 * a hit is asserted before its node, distance or normal is read.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "Physics3DScene.h"

using namespace engine;

namespace {

// A layer's number is its bit position in a ray's mask: GLASS is 1, so ~(1 << GLASS) clears the
// bit worth 2 and admits the other layers.
enum Layer { DEFAULT = 0, GLASS = 1, GHOST = 2 };

TEST(Physics3DQueries, NearestHitWithinMaskAndDistance) {
    Physics3DScene s;
    Node* glass = s.Box("Glass", {0, 0, 2}, {4, 4, 0.2f}, BodyType3D::STATIC, false);
    glass->SetLayer(GLASS);
    s.Box("Zone", {0, 0, 4}, {4, 4, 1}, BodyType3D::STATIC, false, true);
    Node* wall = s.Box("Wall", {0, 0, 6}, {4, 4, 1}, BodyType3D::STATIC, false);
    Node* crate = s.Box("Crate", {0, 0, 8}, {1, 1, 1}, BodyType3D::DYNAMIC);
    crate->GetComponent<Rigidbody3D>()->SetUseGravity(false);

    struct Case {
        const char* what;
        float distance;
        int mask;
        bool triggers;
        const char* hit;  // nullptr: nothing
        float at;
    };
    // Each box is struck on its near face, at its centre z less half its depth: 2 - 0.1 = 1.9, 4 -
    // 0.5 = 3.5 and 6 - 0.5 = 5.5. A reach of 1.5 ends before the first of these.
    const Case cases[] = {
        {"everything", 100, Physics3D::ALL_LAYERS, true, "Glass", 1.9f},
        {"glass masked out", 100, ~(1 << GLASS), true, "Zone", 3.5f},
        {"triggers ignored", 100, ~(1 << GLASS), false, "Wall", 5.5f},
        {"too short", 1.5f, Physics3D::ALL_LAYERS, true, nullptr, 0},
        {"no layer", 100, 0, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The direction has length 3, yet the distances expected below are in world units, so its
        // length must not scale them.
        auto hit = Physics3D::Raycast(s.world, {0, 0, 0}, {0, 0, 3}, c.distance, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->node->Name(), c.hit) << c.what;
        EXPECT_NEAR(hit->distance, c.at, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.z, c.at, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f) << c.what;
        EXPECT_FALSE(hit->rigidbody) << c.what;
    }

    // A body's collider, with its body; the wall moved away since the last step is seen where it is now.
    wall->SetPosition({10, 0, 6});
    // With the glass off the mask, the zone ignored as a trigger and the wall now spanning x 8 to
    // 12, the crate is the first thing left on the ray.
    auto hit = Physics3D::Raycast(s.world, {0, 0, 0}, {0, 0, 1}, 100, 1 << DEFAULT, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node.Get(), crate);
    EXPECT_EQ(hit->rigidbody.Get(), crate->GetComponent<Rigidbody3D>());
    EXPECT_FALSE(Physics3D::Raycast(s.world, {0, 0, 0}, {0, 0, 0}));  // no direction, no hit
}

// Both colliders belong to one body: a hit's node is the collider's own, while its rigidbody is
// the parent's, as Roof has none. The car's box ends at y = 0.5, so the ray at y = 1 passes over
// it and meets the sphere at 5 - 0.5 = 4.5.
TEST(Physics3DQueries, TheRightPartOfABodyIsHit) {
    Physics3DScene s;
    Node* car = s.Place("Car", {0, 0, 5});
    car->AddComponent<Rigidbody3D>()->SetBodyType(BodyType3D::KINEMATIC);
    car->AddComponent<BoxCollider3D>()->SetSize({2, 1, 1});
    Node* roof = car->CreateChild("Roof");
    roof->SetLocalPosition({0, 1, 0});
    roof->AddComponent<SphereCollider3D>()->SetRadius(0.5f);
    auto low = Physics3D::Raycast(s.world, {0, 0, 0}, {0, 0, 1});
    auto high = Physics3D::Raycast(s.world, {0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->node.Get(), car);
    EXPECT_EQ(high->node.Get(), roof);
    EXPECT_EQ(high->rigidbody.Get(), car->GetComponent<Rigidbody3D>());
    EXPECT_NEAR(high->distance, 4.5f, 1e-3f);
}

TEST(Physics3DQueries, MeshHitsReportTheirTextureCoordinate) {
    Physics3DScene s;
    // A 4 x 4 quad standing at z = 3, scaled twice along x, its texture spread over it once.
    Node* screen = s.Place("Screen", {0, 0, 3});
    screen->SetLocalScale({2, 1, 1});
    screen->AddComponent<MeshCollider3D>()->SetMesh({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}},
                                                    {0, 1, 2, 0, 2, 3}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // After scaling the quad covers x from -4 to 4, so u = x / 8 + 0.5 and v = y / 4 + 0.5: the
    // point (2, -1) gives 0.75 and 0.25. A triangle of -1 is not compared.
    const struct {
        glm::vec2 at;
        glm::vec2 uv;
        int triangle;
    } cases[] = {
        {{0, 0}, {0.5f, 0.5f}, -1},  // on the diagonal: either triangle
        {{2, -1}, {0.75f, 0.25f}, 0},
        {{-3, 1}, {0.125f, 0.75f}, 1},
    };
    for (const auto& c : cases) {
        auto hit = Physics3D::Raycast(s.world, {c.at, 0}, {0, 0, 1});
        ASSERT_TRUE(hit) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-4f) << c.at.x << "," << c.at.y;
        if (c.triangle >= 0) {
            EXPECT_EQ(hit->triangleIndex, c.triangle);
        }
        EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
    }
    EXPECT_FALSE(Physics3D::Raycast(s.world, {4.5f, 0, 0}, {0, 0, 1}));  // beside it
}

TEST(Physics3DQueries, CameraRaysGoThroughTheScreenPoint) {
    Physics3DScene s;
    Node* eye = s.Place("Camera", {0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->projection = CameraProjection::PERSPECTIVE;
    s.Box("Target", {0, 0, 0}, {1, 1, 1}, BodyType3D::STATIC, false);
    const glm::vec2 middle = glm::vec2(1080, 1920) * 0.5f;  // the default screen
    auto hit = Physics3D::ScreenRaycast(*camera, middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "Target");
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
    EXPECT_FALSE(Physics3D::ScreenRaycast(*camera, {0, 0}));  // a corner of the screen sees past it
}

}  // namespace
