/*
 * Runs small 2D scenes through the physics step and checks where bodies end up, what they report
 * and how they take changes made between steps. Each test builds its own PhysicsScene, changes
 * nodes or component fields, and steps before it looks, because most of these changes reach the
 * simulation at the next step. Results flow back the other way, from the simulated body into the
 * node's position and rotation. The expected numbers follow from a step of 0.02 s, so 50 steps are
 * one second.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics2d/DistanceJoint2D.h"
#include "support/CapturedLog.h"
#include "PhysicsScene.h"

using namespace engine;

namespace {

constexpr float NEAR = 0.03f;  // Box2D keeps resting shapes about a skin apart

TEST(Physics2DBody, FallingBodyLandsOnStaticGroundAndStops) {
    // Grounds of each shape, all with their top at y = 0.5.
    struct Case {
        const char* shape;
        void (*make)(Node&);
    };
    const Case cases[] = {
        {"box", [](Node& n) { n.AddComponent<BoxCollider2D>()->size = {10, 1}; }},
        {"edge", [](Node& n) { n.AddComponent<EdgeCollider2D>()->points = {{-5, 0.5f}, {5, 0.5f}}; }},
        {"polygon", [](Node& n) { n.AddComponent<PolygonCollider2D>()->points = {{-5, -1}, {5, -1}, {5, 0.5f}, {-5, 0.5f}}; }},
        {"circle", [](Node& n) { n.AddComponent<CircleCollider2D>()->radius = 0.5f; }},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        c.make(*s.scene->CreateNode("Ground"));
        Node* crate = s.Box("Crate", {0, 5}, {1, 1}, BodyType2D::DYNAMIC);
        // Without rotation the crate's height at rest is exact: ground top 0.5 plus half the
        // crate, 0.5, gives 1.0 on each of the grounds, the round one too.
        crate->GetComponent<Rigidbody2D>()->fixedRotation = true;  // a crate on a ball would roll off
        s.Log(crate);
        s.Step(150);
        EXPECT_NEAR(crate->Position().y, 1.0f, NEAR) << c.shape;
        EXPECT_NEAR(crate->Position().x, 0.0f, 1e-4f) << c.shape;
        EXPECT_NEAR(glm::length(crate->GetComponent<Rigidbody2D>()->velocity), 0.0f, 0.01f) << c.shape;
        // Stops the test here when nothing was logged, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(s.lines.empty()) << c.shape;
        EXPECT_EQ(s.lines.front(), "Crate Enter:Ground") << c.shape;
        const Collision2D& hit = crate->GetComponent<ContactLog>()->collisions.front();
        EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << c.shape;  // from the crate toward the ground
        EXPECT_EQ(hit.rigidbody, nullptr) << c.shape;        // the ground has no body
        EXPECT_EQ(hit.ownRigidbody, crate->GetComponent<Rigidbody2D>()) << c.shape;
        EXPECT_GT(hit.relativeVelocity.y, 0.0f) << c.shape;  // the ground comes up at the crate
    }
}

TEST(Physics2DBody, SameRunTwiceGivesTheSamePositions) {
    // Builds a fresh scene per call, so the runs share no state. Positions are copied out because
    // the nodes go away with the scene when the lambda returns.
    auto run = [] {
        PhysicsScene s;
        s.Box("Ground", {0, 0}, {20, 1}, BodyType2D::STATIC, false);
        std::vector<Node*> pile;
        // Boxes and balls alternate over five columns 0.7 apart, each 0.6 higher than the one
        // before. They fall onto each other and make many contacts, where a difference in solving
        // order would show.
        for (int i = 0; i < 30; ++i)
            pile.push_back(i % 2 ? s.Box("Box", {(i % 5) * 0.7f - 1.4f, 2.0f + i * 0.6f}, {0.5f, 0.5f}, BodyType2D::DYNAMIC)
                                 : s.Ball("Ball", {(i % 5) * 0.7f - 1.3f, 2.0f + i * 0.6f}, 0.3f, BodyType2D::DYNAMIC));
        s.Step(200);
        std::vector<glm::vec3> out;
        for (Node* n : pile) out.push_back(n->Position());
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared with ==, not with a tolerance: the promise is the same bits, and a tiny difference
    // would grow over a longer run.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "body " << i;
}

TEST(Physics2DBody, BodyTypeSwitchesAtRunTime) {
    PhysicsScene s;
    Node* n = s.Box("Crate", {0, 10}, {1, 1}, BodyType2D::DYNAMIC);
    auto* body = n->GetComponent<Rigidbody2D>();
    s.Step(10);
    const float falling = n->Position().y;
    EXPECT_LT(falling, 10.0f);

    body->SetBodyType(BodyType2D::STATIC);
    s.Step(10);
    // Exact, because a static body is not moved by the step at all, even though it was falling
    // when it was switched.
    EXPECT_EQ(n->Position().y, falling);

    body->SetBodyType(BodyType2D::KINEMATIC);
    body->SetVelocity({1, 0});
    s.Step(50);  // a kinematic body ignores gravity and keeps its velocity
    // 50 steps of 0.02 s at 1 unit/s make 1 unit.
    EXPECT_NEAR(n->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(n->Position().y, falling, 1e-4f);

    body->SetBodyType(BodyType2D::DYNAMIC);
    s.Step(10);
    EXPECT_LT(n->Position().y, falling - 0.1f);
}

TEST(Physics2DBody, MassForcesAndGravityScale) {
    PhysicsScene s;
    Node* n = s.Box("Crate", {0, 0}, {1, 1}, BodyType2D::DYNAMIC);
    auto* body = n->GetComponent<Rigidbody2D>();
    // Plain field writes, with no setter: the step below picks them up, and CurrentMass is read
    // after it.
    body->mass = 4;
    body->gravityScale = 0;
    body->linearDamping = 0;
    s.Step();
    EXPECT_FLOAT_EQ(body->CurrentMass(), 4.0f);
    EXPECT_EQ(n->Position().y, 0.0f);

    body->AddForce({40, 0});  // 10 units/s² for one step
    s.Step();
    // 40 / 4 = 10 units/s², over one step of 0.02 s gives 0.2 units/s. Gravity and damping are
    // off, so nothing else changes the velocity.
    EXPECT_NEAR(body->velocity.x, 10 * PhysicsScene::STEP, 1e-4f);
    s.Step();  // the force was for one step only
    EXPECT_NEAR(body->velocity.x, 10 * PhysicsScene::STEP, 1e-4f);

    // A thrown ball turns dynamic where it hits and is pushed back in the same frame.
    body->SetBodyType(BodyType2D::KINEMATIC);
    // Clears the 0.2 units/s left from above, so the check below measures the new force alone.
    body->SetVelocity({0, 0});
    s.Step();
    body->SetBodyType(BodyType2D::DYNAMIC);
    // No step runs between the switch of type and this call, so the force must be kept until the
    // body can take it.
    body->AddForce({40, 0});
    s.Step();
    EXPECT_NEAR(body->velocity.x, 10 * PhysicsScene::STEP, 1e-4f) << "the force waited for the body to be dynamic";

    body->AddImpulse({0, 8});
    // An impulse changes velocity at once: 8 / 4 = 2 units/s, read here without a step in between.
    EXPECT_NEAR(body->Velocity().y, 2.0f, 1e-4f);

    // Zero means the mass is worked out from the shape: 1 by 1 at density 1 gives 1.
    body->mass = 0;  // from the density: 1 kg per square unit
    s.Step();
    EXPECT_NEAR(body->CurrentMass(), 1.0f, 1e-4f);
}

TEST(Physics2DBody, CodeMovesBodiesThroughTheirNodes) {
    PhysicsScene s;
    Node* walker = s.Box("Walker", {0, 0}, {1, 1}, BodyType2D::DYNAMIC);
    walker->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Node* wall = s.Box("Wall", {5, 0}, {1, 1}, BodyType2D::STATIC, false);
    s.Step();
    walker->Translate({2, 1, 0});  // a character walks by translation
    // The wall has no body of its own, so this moves a collider that stands alone in the world,
    // while the walker above moves a simulated body.
    wall->SetPosition({-3, 0, 0});
    wall->SetLocalEulerAngles({0, 0, 90});
    s.Step();
    EXPECT_NEAR(walker->GetComponent<Rigidbody2D>()->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(walker->Position().y, 1.0f, 1e-4f);
    // The old place must be empty. The walker, now around (2, 1), does not reach it either.
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {5, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {-3, 0.4f}), wall->GetComponent<Collider2D>());
}

TEST(Physics2DBody, ColliderFindsItsBodyAsBodiesComeAndGo) {
    PhysicsScene s;
    Node* crate = s.Box("Crate", {0, 10}, {1, 1}, BodyType2D::STATIC, false);
    auto* box = crate->GetComponent<Collider2D>();
    // The lid has a collider but no body, so it has to look up through its parents for one.
    Node* lid = crate->CreateChild("Lid");
    lid->SetLocalPosition({0, 1, 0});
    auto* lidBox = lid->AddComponent<BoxCollider2D>();
    s.Step();
    EXPECT_EQ(box->AttachedBody(), nullptr);

    auto* body = crate->AddComponent<Rigidbody2D>();  // the static crate gets a body and falls
    s.Step(5);
    EXPECT_EQ(box->AttachedBody(), body);
    // One body added to the parent takes over both colliders, its own node's and the child's,
    // although both were in the world before it.
    EXPECT_EQ(lidBox->AttachedBody(), body);
    EXPECT_LT(crate->Position().y, 10.0f);

    body->SetEnabled(false);  // out of the world with its body
    s.Step();
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_FALSE(lidBox->IsInWorld());
    body->SetEnabled(true);
    s.Step();
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_TRUE(lidBox->IsInWorld());

    body->SetEnabled(false);
    s.Step();
    // Order matters: the body is disabled first, so at this point neither collider is in the world
    // and both must come back without it.
    s.world.Destroy(body);  // gone while disabled: the colliders stand where they are
    s.Step(2);
    // Read after the steps, so the queries look where the crate stands now and not where its fall
    // began.
    const glm::vec2 at(crate->Position());
    EXPECT_EQ(box->AttachedBody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, at), box);
    // The lid sits 1 above the crate in local space and must keep that offset without the body.
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, at + glm::vec2(0, 1)), lidBox);
}

TEST(Physics2DBody, AChildColliderFollowsItsNodeWithinItsBody) {
    PhysicsScene s;
    Node* pin = s.Box("Pin", {0, 0}, {0.5f, 0.5f}, BodyType2D::KINEMATIC);
    Node* rod = pin->CreateChild("Rod");
    auto* rodBox = rod->AddComponent<BoxCollider2D>();
    rodBox->size = {2, 0.3f};
    s.Step();
    // Moves only the child, so the shape has to shift within the body. The rod is 2 wide: it
    // covered x from -1 to 1 and now covers 2 to 4, hence the two probes below.
    rod->SetLocalPosition({3, 0, 0});
    s.Step();
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {3.5f, 0}), rodBox);
    EXPECT_NE(Physics2D::OverlapPoint(s.world, {-0.9f, 0}), rodBox);
    pin->GetComponent<Rigidbody2D>()->MovePosition({0, 5});  // the body carries it
    s.Step();
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {3.5f, 5}), rodBox);
    // The rod's own node was not touched after its local move; its world height comes from the
    // pin.
    EXPECT_NEAR(rod->Position().y, 5.0f, 1e-5f);
}

TEST(Physics2DBody, MovePositionCarriesAKinematicBodyInOneStep) {
    PhysicsScene s;
    Node* pin = s.Box("Pin", {0, 0}, {2, 0.2f}, BodyType2D::KINEMATIC);
    auto* body = pin->GetComponent<Rigidbody2D>();
    s.Step();
    // Half a unit in one 0.02 s step takes a speed of 25 units/s, which must not remain
    // afterwards.
    body->MovePosition({0.5f, 0});
    s.Step();
    EXPECT_EQ(pin->Position().x, 0.5f);
    EXPECT_EQ(body->velocity, glm::vec2(0));  // arrived: the body is at rest again
    // Another step shows that no leftover velocity carries the pin past its target.
    s.Step();
    EXPECT_EQ(pin->Position().x, 0.5f);
}

TEST(Physics2DBody, RotationIsWrittenBackAboutZOnly) {
    PhysicsScene s;
    Node* wheel = s.Ball("Wheel", {0, 0}, 0.5f, BodyType2D::DYNAMIC);
    auto* body = wheel->GetComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->angularDamping = 0;
    // One second at 90 degrees/s with no damping makes a quarter turn.
    body->angularVelocity = 90;  // degrees/s
    s.Step(50);
    EXPECT_NEAR(wheel->EulerAngles().z, 90.0f, 0.1f);
    body->fixedRotation = true;
    // Had it kept spinning, these 10 steps would have added 18 degrees.
    s.Step(10);
    EXPECT_NEAR(wheel->EulerAngles().z, 90.0f, 0.1f);
}

TEST(Physics2DBody, DistanceJointHoldsAndLetsGoWhenDisabled) {
    PhysicsScene s;
    Node* lamp = s.Ball("Lamp", {2, 5}, 0.2f, BodyType2D::DYNAMIC);
    auto* rope = lamp->AddComponent<DistanceJoint2D>();
    // The distance is left unset and taken from the start: the lamp at (2, 5) is 2 away from (0,
    // 5), which the check on rope->distance confirms.
    rope->connectedAnchor = {0, 5};  // a world point: no connected body
    s.Step(200);
    EXPECT_FLOAT_EQ(rope->distance, 2.0f);
    EXPECT_TRUE(rope->IsInWorld());
    EXPECT_NEAR(glm::distance(glm::vec2(lamp->Position()), glm::vec2(0, 5)), 2.0f, 0.02f);
    // It starts level with the anchor at y = 5, and the rope lets it go no lower than about 3.
    EXPECT_LT(lamp->Position().y, 4.0f);  // it swung down

    rope->SetEnabled(false);
    s.Step(50);
    // Below 3 is out of the rope's reach, so y < 0 proves the joint let go.
    EXPECT_LT(lamp->Position().y, 0.0f);
}

TEST(Physics2DBody, RopeBetweenBodiesAllowsSlackButNoMore) {
    PhysicsScene s;
    Node* hook = s.Box("Hook", {0, 5}, {0.2f, 0.2f}, BodyType2D::STATIC);
    Node* load = s.Ball("Load", {0, 4.5f}, 0.2f, BodyType2D::DYNAMIC);
    auto* rope = load->AddComponent<DistanceJoint2D>();
    rope->connectedBody = hook->GetComponent<Rigidbody2D>();
    // Keeps the 1.5 set below. Otherwise the distance would be taken from the start, where the two
    // are only 0.5 apart.
    rope->autoConfigureDistance = false;
    rope->distance = 1.5f;
    // Makes the distance an upper limit: the load may come closer than 1.5 but not go farther, so
    // it comes to rest at 5 - 1.5 = 3.5.
    rope->maxDistanceOnly = true;
    s.Step(5);
    EXPECT_LT(load->Position().y, 4.5f);  // slack: it falls at first
    s.Step(200);
    EXPECT_NEAR(load->Position().y, 3.5f, 0.02f);

    // The hook goes; the joint goes with it and the load falls.
    s.world.Destroy(hook);
    s.Step(50);
    // The joint is still a component of the load, but it is out of the simulation once its
    // connected body is gone.
    EXPECT_FALSE(rope->IsInWorld());
    EXPECT_LT(load->Position().y, 2.0f);
}

TEST(Physics2DBody, ShapesFollowTheirFieldsAndBadOnesAreLogged) {
    PhysicsScene s;
    Node* n = s.Box("Plank", {0, 0}, {1, 1}, BodyType2D::STATIC, false);
    auto* box = n->GetComponent<BoxCollider2D>();
    s.Step();
    // Probes x = 1.5 throughout: half the width is 0.5 at first, 2 after SetSize, and 1 once the
    // node's scale halves it.
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {1.5f, 0}), nullptr);
    box->SetSize({4, 1});
    s.Step();
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {1.5f, 0}), box);
    n->SetLocalScale({0.5f, 1, 1});  // the node's scale shapes the box too
    s.Step();
    EXPECT_EQ(Physics2D::OverlapPoint(s.world, {1.5f, 0}), nullptr);

    CapturedLog log;
    // A box without width has no area to collide with. The bad value is noticed at the next step,
    // not on the write.
    box->size = {0, 1};
    s.Step(3);
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_EQ(log.lines.size(), 1u);  // once per change, not every step
    EXPECT_TRUE(log.Contains("BoxCollider2D on \"Plank\" has no shape"));

    struct Case {
        std::vector<glm::vec2> points;
        bool solid;
        glm::vec2 inside;  // a point inside when solid
    };
    // Two outlines that make a solid shape, one of them concave, and two that must be turned down.
    const std::vector<Case> outlines{
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, {1, 1}},
        {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, true, {0.5f, 2.5f}},  // a U: concave
        {{{0, 0}, {1, 0}, {2, 0}}, false, {}},                                                // no area
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, {}},                                        // crosses itself
    };
    for (const Case& c : outlines) {
        Node* shape = s.scene->CreateNode("Outline");
        shape->SetPosition({10, 10, 0});
        auto* poly = shape->AddComponent<PolygonCollider2D>();
        poly->points = c.points;
        s.Step();
        EXPECT_EQ(poly->IsInWorld(), c.solid) << c.points.size() << " points";
        if (c.solid) {
            EXPECT_TRUE(poly->OverlapPoint(glm::vec2(10, 10) + c.inside));
            // In local terms this is (1.5, 2.5): between the arms of the U, and above the square
            // that ends at 2. A collider that filled the U out to its convex hull would fail here.
            EXPECT_FALSE(poly->OverlapPoint({11.5f, 12.5f}));  // the notch of the U, outside the square too
        }
        // Clears the spot, since the next outline is placed at the same position.
        s.world.Destroy(shape);
        s.Step();
    }
}

}  // namespace
