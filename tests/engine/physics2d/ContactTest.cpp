/*
 * Checks the contact hooks that components receive when colliders begin to touch, keep touching
 * and part. The physics step finds the pairs, and enter and stay hooks run after it, when nodes
 * already show the new positions; an exit caused by a collider going away is reported at once,
 * inside the call that removes it. Most tests attach a ContactLog to a node and compare its lines,
 * which name the listening node, the phase and the other node. Clearing those lines between phases
 * separates what each change reported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/data/TypeRegistry.h"
#include "PhysicsScene.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A dynamic ball without gravity resting inside a static trigger zone: it touches from the first step.
struct Zone : PhysicsScene {
    // These initializers may call Box and Ball because the PhysicsScene base is constructed before
    // the members. The last two arguments leave the zone without a body and make it a trigger.
    Node* zone = Box("Zone", {0, 0}, {2, 2}, BodyType2D::STATIC, false, true);
    Node* ball = Ball("Ball", {0, 0}, 0.25f, BodyType2D::DYNAMIC);
    Zone() {
        ball->GetComponent<Rigidbody2D>()->gravityScale = 0;
        Log(zone);
    }
};

TEST(Physics2DContacts, EnterStayAndExitFromStepToStep) {
    Zone s;
    s.Step();
    s.Step();
    // Steps one and two gave the enter and the stay. This move takes effect in step three, which
    // reports the exit, and step four must add nothing.
    s.ball->SetPosition({5, 0, 0});
    s.Step();
    s.Step();
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerEnter:Ball", "Zone TriggerStay:Ball", "Zone TriggerExit:Ball"));
}

TEST(Physics2DContacts, ExitIsReportedAtOnceWhenAColliderGoes) {
    struct Case {
        const char* how;
        void (*end)(Zone&);
    };
    // World::Destroy waits for the end of the frame, so the last case ticks with zero time to get
    // there without moving anything.
    const Case cases[] = {
        {"collider disabled", [](Zone& s) { s.ball->GetComponent<Collider2D>()->SetEnabled(false); }},
        {"node deactivated", [](Zone& s) { s.ball->SetActive(false); }},
        {"body disabled", [](Zone& s) { s.ball->GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        {"node destroyed", [](Zone& s) { s.world.Destroy(s.ball); s.world.Tick(0); }},
    };
    for (const Case& c : cases) {
        Zone s;
        s.Step();
        // Drops the enter, so that only lines caused by the removal are left to compare.
        s.lines.clear();
        // No step follows before the check: the exit must come from inside this call.
        c.end(s);
        // The other collider is still readable in the exit hook: its node name is written down.
        EXPECT_THAT(s.lines, ElementsAre("Zone TriggerExit:Ball")) << c.how;
        s.Step(2);
        EXPECT_THAT(s.lines, ElementsAre("Zone TriggerExit:Ball")) << c.how << ": no second exit";
        // The pair itself must be dropped too. A leftover would refer to a collider that is gone.
        EXPECT_EQ(s.physics.ContactPairCount(), 0u) << c.how;
    }
}

TEST(Physics2DContacts, HooksRunAfterTheStepAndMayChangeTheWorld) {
    Zone s;
    // Both start with values that fail the checks below, so the test cannot pass if the hook does
    // not run.
    bool locked = true;
    glm::vec3 seen{-1};
    s.zone->GetComponent<ContactLog>()->onEnter = [&](Collider2D& other) {
        // The spawned box enters the zone as well and calls this hook again. Without the guard
        // each enter would spawn another box.
        if (other.GetNode() != s.ball) return;
        locked = s.physics.Box2DWorld().IsLocked();
        seen = other.GetNode()->Position();
        // Box2D would fail on both of these inside its step.
        other.SetEnabled(false);
        s.Box("Spawned", {0, 0}, {1, 1}, BodyType2D::DYNAMIC);
    };
    s.ball->GetComponent<Rigidbody2D>()->velocity = {1, 0};
    s.Step();
    EXPECT_FALSE(locked);
    // 1 unit/s over a step of 0.02 s is 0.02.
    EXPECT_NEAR(seen.x, PhysicsScene::STEP, 1e-5f);  // the node already shows this step's motion
    s.Step();
    // The disabled ball leaves within the first step's hook; the spawned box is first seen by the
    // second step.
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerEnter:Ball", "Zone TriggerExit:Ball", "Zone TriggerEnter:Spawned"));
}

TEST(Physics2DContacts, ContactsOfANodeGoneInAnEarlierHookAreSkipped) {
    struct Case {
        const char* how;
        void (*end)(PhysicsScene&, Node& other);
    };
    const Case cases[] = {
        {"deactivated", [](PhysicsScene&, Node& other) { other.SetActive(false); }},
        {"scene unloaded", [](PhysicsScene& s, Node&) { s.world.UnloadScene(s.scene); }},
        {"destroyed (at the end of the frame)", [](PhysicsScene& s, Node& other) { s.world.Destroy(&other); }},
    };
    for (const Case& c : cases) {
        // Two balls enter the zone in the same step; whichever hears of it first takes the other away.
        PhysicsScene s;
        s.Box("Zone", {0, 0}, {2, 2}, BodyType2D::STATIC, false, true);
        // The balls are 1 apart with radius 0.25, so both touch the zone but not each other, and
        // the zone itself is not logged.
        Node* a = s.Ball("A", {-0.5f, 0}, 0.25f, BodyType2D::KINEMATIC);
        Node* b = s.Ball("B", {0.5f, 0}, 0.25f, BodyType2D::KINEMATIC);
        // Arms each ball against the other, because the order in which the two hooks run is not
        // fixed.
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            // A Ref and not a plain pointer: it gives null once the node is gone, so the hook can
            // ask safely.
            Ref<Node> gone(other);
            s.Log(self)->onEnter = [&s, gone, &c](Collider2D&) {
                // Acts only while the other ball is still fully there, so the ending is not
                // applied twice.
                if (Node* n = gone.Get(); n && n->ActiveInHierarchy() && !n->IsDestroyRequested()) c.end(s, *n);
            };
        }
        s.Step();
        // One line means that the second ball's enter, found in the same step, was dropped. This
        // holds for the destroy case too, where the node still exists until the frame ends.
        ASSERT_EQ(s.lines.size(), 1u) << c.how;
        EXPECT_TRUE(s.lines[0] == "A TriggerEnter:Zone" || s.lines[0] == "B TriggerEnter:Zone") << s.lines[0];
    }
}

TEST(Physics2DContacts, TriggersBetweenBodiesThatAreNotDynamic) {
    struct Case {
        BodyType2D a;
        bool aTrigger;
        BodyType2D b;
        bool bTrigger;
        bool reports;
    };
    // At least one side must be a trigger and at least one must be kinematic for a report; two
    // static bodies give none, trigger or not.
    const Case cases[] = {
        {BodyType2D::KINEMATIC, true, BodyType2D::STATIC, false, true},
        {BodyType2D::STATIC, true, BodyType2D::KINEMATIC, false, true},
        {BodyType2D::KINEMATIC, true, BodyType2D::KINEMATIC, true, true},
        {BodyType2D::KINEMATIC, false, BodyType2D::KINEMATIC, false, false},  // solid shapes of kinematic bodies pass through
        {BodyType2D::STATIC, true, BodyType2D::STATIC, false, false},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Node* a = s.Box("A", {0, 0}, {1, 1}, c.a, true, c.aTrigger);
        s.Box("B", {3, 0}, {1, 1}, c.b, true, c.bTrigger);
        s.Log(a);
        s.Step();
        EXPECT_THAT(s.lines, IsEmpty());
        // A ends up covering x from 2 to 3 and B covers 2.5 to 3.5, so they overlap by half a
        // unit. Before the move A ended at 0.5, which is why no lines were expected.
        a->GetComponent<Rigidbody2D>()->MovePosition({2.5f, 0});  // a pin slides into the other
        s.Step();
        s.Step();
        if (c.reports)
            EXPECT_THAT(s.lines, ElementsAre("A TriggerEnter:B", "A TriggerStay:B")) << int(c.a) << " " << int(c.b);
        else
            EXPECT_THAT(s.lines, IsEmpty()) << int(c.a) << " " << int(c.b);
    }
}

// Counts trigger enters; the classes below reach the hook in each way a component class can.
class EnterCounter : public Component {
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};
class InheritedCounter : public EnterCounter {};  // overrides nothing itself
class PrivateCounter : public Component {
public:
    int enters = 0;

private:
    // Being private it cannot be named from outside the class, yet the virtual call through
    // Component still reaches it.
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};
class RegisteredCounter : public EnterCounter {};

}  // namespace

// Makes the type available by name, so the test can create it through the registry as loaded data
// would.
ENGINE_REGISTER_COMPONENT(RegisteredCounter, "Tests.RegisteredCounter")

namespace {

TEST(Physics2DContacts, HooksReachEveryComponentThatOverridesThem) {
    // Settled at compile time from the class alone: the base asks for no hooks, and an override
    // counts whether it is the class's own or inherited.
    static_assert(ContactHooksOf<Component>() == 0);
    static_assert(ContactHooksOf<EnterCounter>() == ContactHook::TRIGGER_ENTER_2D);
    static_assert(ContactHooksOf<InheritedCounter>() == ContactHook::TRIGGER_ENTER_2D);
    static_assert(ContactHooksOf<PrivateCounter>() == ContactHook::TRIGGER_ENTER_2D);  // unseen, so counted
    Zone s;
    auto* direct = s.zone->AddComponent<EnterCounter>();
    auto* inherited = s.zone->AddComponent<InheritedCounter>();
    auto* hidden = s.zone->AddComponent<PrivateCounter>();
    auto* fromData = static_cast<EnterCounter*>(
        s.zone->AddComponent(TypeRegistry::Get().Find("Tests.RegisteredCounter")->create()));
    auto* madeElsewhere = static_cast<EnterCounter*>(s.zone->AddComponent(std::make_unique<EnterCounter>()));
    // A component handed over ready-made is given all hooks instead of a set worked out from its
    // class, so an override cannot be missed.
    EXPECT_EQ(madeElsewhere->ContactHooks(), ContactHook::ALL);
    s.Step();
    // Exactly one enter each, whichever way the component was added: neither passed over nor
    // called twice.
    for (const auto& [how, enters] : {std::pair{"direct", direct->enters}, {"inherited", inherited->enters},
                                      {"private", hidden->enters}, {"from data", fromData->enters},
                                      {"made elsewhere", madeElsewhere->enters}})
        EXPECT_EQ(enters, 1) << how;
    // Nothing on the ball listens: its side is passed over, and the zone's still hears every phase.
    EXPECT_EQ(s.ball->ContactHooks(), 0);
    s.Step();
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerEnter:Ball", "Zone TriggerStay:Ball"));
}

TEST(Physics2DContacts, PairsOfOneColliderEndOneByOne) {
    // Five balls rest in the zone; they leave in an order that takes pairs from the head, the middle and
    // the tail of each collider's list, then the zone goes with the rest.
    PhysicsScene s;
    Node* zone = s.Box("Zone", {0, 0}, {20, 2}, BodyType2D::STATIC, false, true);
    s.Log(zone);
    std::vector<Node*> balls;
    for (int i = 0; i < 5; ++i) {
        // The balls sit at x = -4, -2, 0, 2 and 4, too far apart to touch each other, so the only
        // pairs are the five with the zone.
        balls.push_back(s.Ball("Ball" + std::to_string(i), {i * 2.0f - 4, 0}, 0.25f, BodyType2D::DYNAMIC));
        balls.back()->GetComponent<Rigidbody2D>()->gravityScale = 0;
    }
    s.Step();
    EXPECT_EQ(s.physics.ContactPairCount(), 5u);
    s.lines.clear();
    balls[2]->SetActive(false);
    balls[4]->SetActive(false);
    balls[0]->SetActive(false);
    // Exits come in the order of the calls and without a step between them.
    EXPECT_THAT(s.lines, ElementsAre("Zone TriggerExit:Ball2", "Zone TriggerExit:Ball4", "Zone TriggerExit:Ball0"));
    s.lines.clear();
    s.Step();
    // The order of the pairs that remain is not promised after removals, so only the set of lines
    // is compared.
    EXPECT_THAT(s.lines, ::testing::UnorderedElementsAre("Zone TriggerStay:Ball3", "Zone TriggerStay:Ball1"));
    s.lines.clear();
    balls[0]->SetActive(true);  // comes back: a new enter
    s.Step();
    // Switching off the shared collider ends all three remaining pairs at once, so the log holds
    // one enter, two stays and three exits.
    zone->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_THAT(s.lines, ::testing::UnorderedElementsAre("Zone TriggerEnter:Ball0", "Zone TriggerStay:Ball3",
                                                         "Zone TriggerStay:Ball1", "Zone TriggerExit:Ball0",
                                                         "Zone TriggerExit:Ball3", "Zone TriggerExit:Ball1"));
    EXPECT_EQ(s.physics.ContactPairCount(), 0u);
}

TEST(Physics2DContacts, AColliderOfSeveralPiecesIsOnePair) {
    // A concave trigger is cut into triangles; a ball rolling across it touches one piece, then two,
    // then one, and is one pair throughout.
    PhysicsScene s;
    Node* zone = s.scene->CreateNode("Zone");
    auto* outline = zone->AddComponent<PolygonCollider2D>();
    outline->points = {{-3, -1}, {3, -1}, {3, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-3, 1}};  // a U
    outline->isTrigger = true;
    s.Log(zone);
    // At y = -0.5 with radius 0.2 the ball stays within the base of the U, which reaches from -1
    // to 0, and crosses its full width.
    Node* ball = s.Ball("Ball", {-5, -0.5f}, 0.2f, BodyType2D::DYNAMIC);
    ball->GetComponent<Rigidbody2D>()->gravityScale = 0;
    ball->GetComponent<Rigidbody2D>()->velocity = {5, 0};
    s.Step(100);  // 10 units: in at -3, out at 3
    ASSERT_GE(s.lines.size(), 3u);
    EXPECT_EQ(s.lines.front(), "Zone TriggerEnter:Ball");
    EXPECT_EQ(s.lines.back(), "Zone TriggerExit:Ball");
    // Counting is what proves the single pair: if each triangle were a pair of its own, there
    // would be further enters at the cuts.
    EXPECT_EQ(std::count(s.lines.begin(), s.lines.end(), "Zone TriggerEnter:Ball"), 1);
    EXPECT_EQ(std::count(s.lines.begin(), s.lines.end(), "Zone TriggerExit:Ball"), 1);
}

TEST(Physics2DContacts, AnExitTellsHowThePairLastTouched) {
    PhysicsScene s;
    s.Box("Ground", {0, 0}, {10, 1}, BodyType2D::STATIC, false);
    Node* crate = s.Box("Crate", {0, 1.5f}, {1, 1}, BodyType2D::DYNAMIC);
    ContactLog* log = s.Log(crate);
    s.Step(30);
    // Happens between steps, when there is no fresh contact to describe, so the exit has to carry
    // the data of the last touch.
    crate->GetComponent<Collider2D>()->SetEnabled(false);
    // An enter and an exit at the least, so that back() below is the exit and not the first hit.
    ASSERT_GE(log->collisions.size(), 2u);
    EXPECT_EQ(s.lines.back(), "Crate Exit:Ground");
    const Collision2D& exit = log->collisions.back();
    EXPECT_NEAR(exit.normal.y, -1.0f, 1e-3f);
    // A box lying flat on a face touches at two points, one at each end of the shared edge.
    EXPECT_EQ(exit.pointCount, 2);
    EXPECT_EQ(exit.collider, s.scene->FindNode("Ground")->GetComponent<Collider2D>());
}

TEST(Physics2DContacts, HooksReachTheBodyNodeOfAChildCollider) {
    PhysicsScene s;
    s.Box("Ground", {0, 0}, {10, 1}, BodyType2D::STATIC, false);
    Node* hero = s.scene->CreateNode("Hero");
    hero->SetPosition({0, 1.5f, 0});
    // The body is on the hero and the only collider is on its child, so a contact concerns two
    // nodes.
    hero->AddComponent<Rigidbody2D>();
    Node* feet = hero->CreateChild("Feet");
    feet->SetLocalPosition({0, -0.5f, 0});
    feet->AddComponent<CircleCollider2D>()->radius = 0.2f;
    s.Log(hero);
    s.Log(feet);
    s.Step(30);
    ASSERT_GE(s.lines.size(), 2u);
    // The collider's own node hears of the contact first, then the node that carries the body.
    EXPECT_EQ(s.lines[0], "Feet Enter:Ground");
    EXPECT_EQ(s.lines[1], "Hero Enter:Ground");
    // Ground top 0.5 plus the circle's radius 0.2. The feet start at 1.5 - 0.5 = 1.0 and drop 0.3
    // together with the hero.
    EXPECT_NEAR(feet->Position().y, 0.7f, 0.03f);
}

}  // namespace
