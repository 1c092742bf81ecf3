/*
 * Checks that 2D raycasts and overlap queries report the right colliders, in the right order and
 * with the right geometry, in small scenes of known coordinates. Each test builds its own scene,
 * so none depends on another. Most ray tests share a row of three posts whose layer equals their
 * x, so that names, distances and masks can be worked out by hand. Several tests query before any
 * step has run, so a query has to pick up pending scene changes by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace engine;

namespace {

// Keeps the order of the hits, so callers can check sorting; a hit whose node handle reads null
// becomes "?" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.node ? h.node->Name() : "?");
    return out;
}

// Posts along +x at x = 3, 1, 2, made in that order so the broad phase does not hand them over sorted.
struct Posts : PhysicsScene {
    Posts() {
        for (int x : {3, 1, 2}) {
            // Each post is 0.5 wide, so its left face lies 0.25 before its centre: a ray from the
            // origin meets them at 0.75, 1.75 and 2.75.
            Node* n = Box("Post" + std::to_string(x), {float(x), 0}, {0.5f, 2}, BodyType2D::STATIC, false);
            n->SetLayer(x);
        }
    }
};

TEST(Physics2DQueries, AllHitsComeNearestFirst) {
    Posts s;
    const auto hits = Physics2D::RaycastAll(s.world, {0, 0}, {2, 0}, 10);  // direction need not be unit length
    EXPECT_THAT(Names(hits), ::testing::ElementsAre("Post1", "Post2", "Post3"));
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, 0.75f + i, 1e-4f);
        // The fraction is a share of the maximum distance 10, whatever the direction's length:
        // Post1 gives 0.75 / 10 = 0.075.
        EXPECT_NEAR(hits[i].fraction, hits[i].distance / 10, 1e-5f);
        EXPECT_NEAR(hits[i].point.x, 0.75f + i, 1e-4f);
        EXPECT_EQ(hits[i].normal, glm::vec2(-1, 0));
    }
    const auto nearest = Physics2D::Raycast(s.world, {0, 0}, {1, 0}, 10);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->node->Name(), "Post1");
    EXPECT_FALSE(Physics2D::Raycast(s.world, {0, 0}, {1, 0}, 0.5f));  // too short
    EXPECT_FALSE(Physics2D::Raycast(s.world, {0, 0}, {0, 0}, 10));    // no direction
}

TEST(Physics2DQueries, LayerMaskPicksTheLayersHit) {
    Posts s;
    // Layer 1 is left out, so the ray passes through Post1 and reports Post2 first.
    const int mask = static_cast<int>(LayerBit(2) | LayerBit(3));
    EXPECT_THAT(Names(Physics2D::RaycastAll(s.world, {0, 0}, {1, 0}, 10, mask)), ::testing::ElementsAre("Post2", "Post3"));
    EXPECT_EQ(Physics2D::Raycast(s.world, {0, 0}, {1, 0}, 10, mask)->node->Name(), "Post2");
    EXPECT_FALSE(Physics2D::Raycast(s.world, {0, 0}, {1, 0}, 10, static_cast<int>(LayerBit(7))));
    // A layer change shows at the next query.
    s.scene->FindNode("Post1")->SetLayer(2);
    EXPECT_EQ(Physics2D::Raycast(s.world, {0, 0}, {1, 0}, 10, mask)->node->Name(), "Post1");
}

TEST(Physics2DQueries, ARayStartingInsideAShapeHitsItFirst) {
    Posts s;
    const auto hit = Physics2D::Raycast(s.world, {2, 0.5f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "Post2");
    // The origin lies within Post2, which spans x 1.75 to 2.25, so no face is crossed: the
    // distance is 0, the point is the origin and the normal is the reversed ray direction.
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, glm::vec2(2, 0.5f));
    EXPECT_EQ(hit->normal, glm::vec2(-1, 0));
    EXPECT_THAT(Names(Physics2D::RaycastAll(s.world, {2, 0.5f}, {1, 0}, 10)), ::testing::ElementsAre("Post2", "Post3"));
    EXPECT_THAT(Names(Physics2D::RaycastAll(s.world, {2, 0.5f}, {-1, 0}, 10)), ::testing::ElementsAre("Post2", "Post1"));
}

TEST(Physics2DQueries, AHitNamesItsColliderBodyAndNode) {
    PhysicsScene s;
    Node* pin = s.scene->CreateNode("Pin");
    pin->SetPosition({0, 3, 0});
    auto* body = pin->AddComponent<Rigidbody2D>();
    body->bodyType = BodyType2D::KINEMATIC;
    Node* handle = pin->CreateChild("Handle");
    // The collider sits on the child and the body on its parent, so the hit has to name Handle as
    // its node and still find Pin's body.
    auto* grip = handle->AddComponent<CircleCollider2D>();
    grip->isTrigger = true;  // queries see triggers too
    // Seen before any step: the collider was enabled this frame.
    const auto hit = Physics2D::Raycast(s.world, {0, 0}, {0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), grip);
    EXPECT_EQ(hit->rigidbody.Get(), body);
    EXPECT_EQ(hit->node.Get(), handle);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    // The hit's handles read null once the objects are gone.
    s.world.Destroy(pin);
    // Destroy only requests the removal; the step lets it happen before the handles are read.
    s.Step();
    EXPECT_FALSE(hit->collider);
    EXPECT_FALSE(hit->node);
    EXPECT_FALSE(Physics2D::Raycast(s.world, {0, 0}, {0, 1}, 10));
}

TEST(Physics2DQueries, QueriesSeeNodesMovedSinceTheLastStep) {
    PhysicsScene s;
    Node* level = s.scene->CreateNode("Level");
    Node* wall = level->CreateChild("Wall");
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    Node* crate = level->CreateChild("Crate");
    crate->SetLocalPosition({5, 0, 0});
    crate->AddComponent<Rigidbody2D>()->bodyType = BodyType2D::KINEMATIC;
    auto* crateBox = crate->AddComponent<BoxCollider2D>();
    s.Step();

    level->SetPosition({0, 10, 0});  // the parent moves both
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {0, 10}), wallBox);
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {5, 10}), crateBox);
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {0, 0}), nullptr);

    crate->Translate({1, 0, 0});  // a character's walking step, then its look-ahead
    // The crate's centre is now at x = 6, so the probe is 0.4 from it but 1.4 from where it stood
    // before.
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {6.4f, 10}), crateBox);

    // Someone else reads the poses between two moves: the second move is still seen.
    level->SetPosition({0, 20, 0});
    (void)wall->Position();
    (void)crate->Position();
    level->SetPosition({0, 30, 0});
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {0, 30}), wallBox);
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {6, 30}), crateBox);
}

TEST(Physics2DQueries, OverlapCircleFindsEachColliderOnce) {
    Posts s;
    // The circle spans x 0.9 to 2.1, reaching Post1's right face at 1.25 and Post2's left face at
    // 1.75. Both are 0.25 from its centre, so the radius 0.2 below fits in the gap.
    const auto found = Physics2D::OverlapCircle(s.world, {1.5f, 0}, 0.6f);
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->GetNode()->Name());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Post1", "Post2"));
    EXPECT_TRUE(Physics2D::OverlapCircle(s.world, {1.5f, 0}, 0.2f).empty());
}

}  // namespace
