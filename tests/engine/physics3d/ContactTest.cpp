#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Physics3DScene.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A dynamic ball without gravity resting inside a static trigger zone: they overlap from the first step.
struct Zone : Physics3DScene {
    Node* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, BodyType3D::STATIC, false, true);
    Node* ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Zone() {
        ball->GetComponent<Rigidbody3D>()->SetUseGravity(false);
        Log(zone);
    }
};

TEST(Physics3DContacts, TriggerEnterStayAndExitFromStepToStep) {
    Zone s;
    s.Step();
    s.Step();
    s.ball->SetPosition({5, 0, 0});
    s.Step();
    s.Step();
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerEnter:Ball", "Zone TriggerStay:Ball", "Zone TriggerExit:Ball"));
}

TEST(Physics3DContacts, ExitIsReportedAtOnceWhenAColliderGoes) {
    struct Case {
        const char* how;
        void (*end)(Zone&);
    };
    const Case cases[] = {
        {"collider disabled", [](Zone& s) { s.ball->GetComponent<Collider3D>()->SetEnabled(false); }},
        {"node deactivated", [](Zone& s) { s.ball->SetActive(false); }},
        {"body disabled", [](Zone& s) { s.ball->GetComponent<Rigidbody3D>()->SetEnabled(false); }},
        {"node destroyed", [](Zone& s) { s.world.Destroy(s.ball); s.world.Tick(0); }},
        {"made a trigger's other kind", [](Zone& s) {
             s.zone->GetComponent<Collider3D>()->SetTrigger(false);
             s.physics.SyncTransforms();
         }},
    };
    for (const Case& c : cases) {
        Zone s;
        s.Step();
        s.lines.clear();
        c.end(s);
        // The other collider is still readable in the exit hook: its node name is written down.
        EXPECT_THAT(s.lines, ElementsAre("Zone TriggerExit:Ball")) << c.how;
        s.lines.clear();
        s.Step(2);
        EXPECT_THAT(s.lines, ::testing::Not(::testing::Contains("Zone TriggerExit:Ball"))) << c.how << ": no second exit";
    }
}

TEST(Physics3DContacts, HooksRunAfterTheStepAndMayChangeTheWorld) {
    Zone s;
    glm::vec3 seen{-1};
    s.zone->GetComponent<ContactLog3D>()->onEnter = [&](Collider3D& other) {
        if (other.GetNode() != s.ball) return;
        seen = other.GetNode()->Position();
        other.SetEnabled(false);
        s.Box("Spawned", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyType3D::DYNAMIC)->GetComponent<Rigidbody3D>()->SetUseGravity(false);
    };
    s.ball->GetComponent<Rigidbody3D>()->SetVelocity({1, 0, 0});
    s.Step();
    EXPECT_NEAR(seen.x, Physics3DScene::STEP, 1e-5f);  // the node already shows this step's motion
    s.Step();
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerEnter:Ball", "Zone TriggerExit:Ball", "Zone TriggerEnter:Spawned"));
}

TEST(Physics3DContacts, ASideDestroyedOrGoneInAnEarlierHookHearsNothingMore) {
    struct Case {
        const char* how;
        void (*act)(Zone&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The ball's node is requested for destruction: it hears no enter of its own, and the zone hears
        // the exit when it goes at the end of the frame.
        {"destroyed", [](Zone& s) { s.world.Destroy(s.ball); },
         {"Zone TriggerEnter:Ball", "Zone TriggerExit:Ball"}},
        {"deactivated", [](Zone& s) { s.ball->SetActive(false); },
         {"Zone TriggerEnter:Ball", "Zone TriggerExit:Ball"}},
        // The zone destroys itself in its own hook: the ball still hears the enter that happened.
        {"self destroyed", [](Zone& s) { s.world.Destroy(s.zone); },
         {"Zone TriggerEnter:Ball", "Ball TriggerEnter:Zone", "Ball TriggerExit:Zone"}},
    };
    for (const Case& c : cases) {
        Zone s;
        s.Log(s.ball);
        s.zone->GetComponent<ContactLog3D>()->onEnter = [&](Collider3D&) { c.act(s); };
        s.Step(3);
        EXPECT_EQ(s.lines, c.expected) << c.how;
    }
}

TEST(Physics3DContacts, CollisionsReportNormalPointsAndImpact) {
    Physics3DScene s;
    Node* floor = s.Floor();
    Node* ball = s.Ball("Ball", {0, 0.5f + 0.2f, 0}, 0.5f);
    ContactLog3D* log = s.Log(ball);
    s.Log(floor);
    ball->GetComponent<Rigidbody3D>()->SetVelocity({0, -3, 0});
    s.Step(10);
    ASSERT_GE(s.lines.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(s.lines.begin(), s.lines.begin() + 2),
                ::testing::UnorderedElementsAre("Ball Enter:Floor", "Floor Enter:Ball"));
    const Collision3D& hit = log->collisions.front();
    EXPECT_EQ(hit.node, floor);
    EXPECT_EQ(hit.ownRigidbody, ball->GetComponent<Rigidbody3D>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);  // from the ball toward the floor
    ASSERT_GE(hit.pointCount, 1);
    EXPECT_NEAR(hit.points[0].y, 0.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 2.5f);  // the floor came up at the ball at its speed of impact
    EXPECT_GT(hit.impulse, 0.0f);

    s.lines.clear();
    ball->SetPosition({0, 5, 0});
    s.Step();
    EXPECT_THAT(s.lines, ::testing::UnorderedElementsAre("Ball Exit:Floor", "Floor Exit:Ball"));

    // Asleep on the floor again and pushed into it by code: the contact reports the push as the speed
    // of impact (a body that slept through the last step stood still, one that code moved did not).
    auto* body = ball->GetComponent<Rigidbody3D>();
    s.Step(250);
    ASSERT_TRUE(body->IsSleeping());
    log->collisions.clear();
    body->SetVelocity({0, -2, 0});
    s.Step();
    ASSERT_FALSE(log->collisions.empty());
    EXPECT_NEAR(log->collisions.back().relativeVelocity.y, 2.0f, 0.05f);
    s.Step();
    EXPECT_LT(std::abs(log->collisions.back().relativeVelocity.y), 1.0f);  // stopped by the floor
}

TEST(Physics3DContacts, TriggersHearKinematicAndStaticColliders) {
    Physics3DScene s;
    Node* sensor = s.Box("Sensor", {-3, 0, 0}, {1, 1, 1}, BodyType3D::KINEMATIC, true, true);
    s.Box("Wall", {0, 0, 0}, {1, 3, 3}, BodyType3D::STATIC, false);
    s.Box("Door", {0, 0, 3}, {1, 3, 3}, BodyType3D::KINEMATIC);
    s.Log(sensor);
    auto* body = sensor->GetComponent<Rigidbody3D>();
    for (int i = 1; i <= 30; ++i) {
        body->MovePosition({-3 + 0.1f * i, 0, 0});
        s.Step();
    }
    EXPECT_THAT(s.lines, ::testing::Contains("Sensor TriggerEnter:Wall"));
    s.lines.clear();
    for (int i = 1; i <= 30; ++i) {
        body->MovePosition({0, 0, 0.1f * i});
        s.Step();
    }
    EXPECT_THAT(s.lines, ::testing::Contains("Sensor TriggerExit:Wall"));
    EXPECT_THAT(s.lines, ::testing::Contains("Sensor TriggerEnter:Door"));
}

TEST(Physics3DContacts, OnlyPairsWithAListeningSideAreTracked) {
    Physics3DScene s;
    s.Floor();
    std::vector<Node*> balls;
    for (int i = 0; i < 5; ++i) balls.push_back(s.Ball("Ball", {i * 2.0f, 0.5f, 0}, 0.5f));
    s.Step(5);
    EXPECT_EQ(s.physics.ContactPairCount(), 0u);  // nobody listens: nothing is kept
    s.Log(balls[2]);
    s.Step(2);
    EXPECT_EQ(s.physics.ContactPairCount(), 1u);
    EXPECT_THAT(s.lines, ElementsAre("Ball Enter:Floor", "Ball Stay:Floor"));

    // A listener that comes to a body asleep on the floor hears of it from the next step.
    s.Step(150);
    ASSERT_TRUE(balls[4]->GetComponent<Rigidbody3D>()->IsSleeping());
    s.lines.clear();
    s.Log(balls[4]);
    s.Step();
    EXPECT_THAT(s.lines, ::testing::UnorderedElementsAre("Ball Stay:Floor", "Ball Enter:Floor"));
    EXPECT_EQ(s.physics.ContactPairCount(), 2u);
}

}  // namespace

TEST(Physics3DContacts, AStaticTriggerHearsAKinematicColliderMovedThroughIt) {
    for (bool teleport : {false, true}) {
        Physics3DScene s;
        Node* zone = s.Box("Zone", {0, 0, 0}, {1, 1, 1}, BodyType3D::STATIC, false, true);
        Node* roll = s.Box("Roll", {-3, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyType3D::KINEMATIC);
        s.Log(zone);
        auto* body = roll->GetComponent<Rigidbody3D>();
        for (int i = 1; i <= 60; ++i) {
            const glm::vec3 to{-3 + 0.1f * i, 0, 0};
            if (teleport) roll->SetPosition(to);
            else body->MovePosition(to);
            s.Step();
        }
        EXPECT_THAT(s.lines, ::testing::Contains("Zone TriggerEnter:Roll")) << (teleport ? "moved by its node" : "MovePosition");
        EXPECT_THAT(s.lines, ::testing::Contains("Zone TriggerExit:Roll")) << (teleport ? "moved by its node" : "MovePosition");
    }
}
