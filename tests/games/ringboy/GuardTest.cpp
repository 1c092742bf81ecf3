// Guards: the order they walk their routes in, chasing what they see, searching where the boy was last
// seen and going back to patrol, dying, and a route without points.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StealthArena.h"
#include "StealthScenario.h"
#include "engine/anim/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/DataFault.h"
#include "games/ringboy/Enemy.h"
#include "games/ringboy/FieldOfView.h"
#include "support/CapturedLog.h"

using RingBoyGame::Enemy;

namespace {

struct Patrol {
    const char* name;
    std::vector<glm::vec3> route;
    bool isLoop;
    std::vector<int> visits;  // route points in the order the guard heads for them
};

void PrintTo(const Patrol& patrol, std::ostream* out) { *out << patrol.name; }

class PatrolOrder : public ::testing::TestWithParam<Patrol> {};

TEST_P(PatrolOrder, VisitsTheRoutesPointsInTurn) {
    const Patrol& p = GetParam();
    StealthArena arena;
    auto* guard = arena.Place<Enemy>("Guard", p.route.front());
    guard->patrolPath = arena.Route(p.route, p.isLoop);
    arena.Start();
    std::vector<int> visits{guard->patrolTargetId};
    for (int frame = 0; frame < 60 * 40 && visits.size() < p.visits.size(); ++frame) {
        arena.Frames(1);
        if (guard->patrolTargetId != visits.back()) visits.push_back(guard->patrolTargetId);
    }
    // It starts on point 0, nearest to it, and heads on from there at once.
    visits.erase(visits.begin());
    EXPECT_EQ(visits, std::vector<int>(p.visits.begin() + 1, p.visits.end()));
    EXPECT_EQ(guard->state, Enemy::State::PATROL);
}

const std::vector<glm::vec3> SQUARE{{2, 0, 2}, {8, 0, 2}, {8, 0, 8}, {2, 0, 8}};

INSTANTIATE_TEST_SUITE_P(Guards, PatrolOrder,
                         ::testing::Values(Patrol{"BackAndForth", SQUARE, false, {0, 1, 2, 3, 2, 1, 0, 1}},
                                           Patrol{"Loop", SQUARE, true, {0, 1, 2, 3, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Guards, OnARouteOfOnePointStandsThereAndRunsOnlyWhileWalking) {
    StealthArena arena;
    auto* guard = arena.Place<Enemy>("Guard", {3, 0, 3});
    guard->patrolPath = arena.Route({{6, 0, 3}});
    arena.Start();
    EXPECT_TRUE(arena.SecondsUntil(1, [&] { return guard->isRunning; }));
    EXPECT_TRUE(guard->animator->GetBool("IsRunning"));
    arena.Seconds(3);
    EXPECT_NEAR(glm::distance(glm::vec2(guard->GetPosition().x, guard->GetPosition().z), glm::vec2(6, 3)), 0, 0.1f);
    EXPECT_EQ(guard->patrolTargetId, 0);
    EXPECT_FALSE(guard->isRunning) << "below 0.1 units a second the run stops";
    EXPECT_FALSE(guard->animator->GetBool("IsRunning"));
}

// The boy steps into a guard's view and away behind a wall: the guard runs to where it saw him last,
// looks there, and goes back to the nearest point of its route.
TEST(Guards, ChaseWhatTheySeeSearchWhereTheyLostItAndPatrolAgain) {
    StealthArena arena(16, 12);
    arena.Wall({10, 3}, {10.4f, 12});
    auto* guard = arena.Place<Enemy>("Guard", {2, 0, 6}, 90);  // heading 90: looking east
    guard->patrolPath = arena.Route({{2, 0, 6}, {8, 0, 6}});
    auto* boy = arena.Boy({14, 0, 1});
    arena.Start();
    ASSERT_TRUE(arena.SecondsUntil(1, [&] { return guard->patrolTargetId == 1; }));
    EXPECT_EQ(guard->state, Enemy::State::PATROL);

    // Ahead of the guard, in the open.
    boy->SetPosition({6.5f, 0, 6.3f});
    ASSERT_TRUE(arena.SecondsUntil(1, [&] { return guard->state == Enemy::State::CHASE; }));
    EXPECT_LT(glm::distance(guard->chaseTarget, boy->GetPosition()), 0.05f);
    // Gone behind the wall: the guard makes for the last place it saw him.
    const glm::vec3 lastSeen = guard->chaseTarget;
    boy->SetPosition({14, 0, 9});
    ASSERT_TRUE(arena.SecondsUntil(0.5f, [&] { return guard->state == Enemy::State::TARGET; }));
    EXPECT_LT(glm::distance(guard->chaseTarget, lastSeen), 0.05f);
    ASSERT_TRUE(arena.SecondsUntil(5, [&] { return guard->state == Enemy::State::PATROL; }));
    EXPECT_LT(glm::distance(guard->GetPosition(), lastSeen), 0.15f);
    // Back on its route, from the point nearest to where it stands.
    EXPECT_EQ(guard->patrolTargetId, 1);
    EXPECT_EQ(guard->patrolPoint, glm::vec3(8, 0, 6));
}

TEST(Guards, ADeadGuardStandsStillSeesNothingAndNothingMeetsIt) {
    StealthArena arena;
    auto* guard = arena.Place<Enemy>("Guard", {2, 0, 2}, 90);
    guard->patrolPath = arena.Route({{2, 0, 2}, {9, 0, 2}});
    auto* boy = arena.Boy({11, 0, 11});
    arena.Start();
    arena.Seconds(1);
    guard->TriggerDead();
    EXPECT_EQ(guard->state, Enemy::State::DEAD);
    EXPECT_EQ(guard->GetNode()->Layer(), arena.Layer("Ghost"));
    EXPECT_FALSE(guard->fov->GetNode()->ActiveSelf());
    arena.Frames(2);
    const glm::vec3 where = guard->GetPosition();
    boy->SetPosition(where + glm::vec3(1.5f, 0, 0));  // right in front of it
    arena.Seconds(1);
    EXPECT_EQ(guard->state, Enemy::State::DEAD);
    EXPECT_EQ(guard->GetPosition(), where);
    EXPECT_EQ(guard->animator->CurrentStateName(), "Dead");
}

TEST(Guards, ARouteWithoutPointsIsALevelFaultNamingTheGuard) {
    CapturedLog log;
    StealthArena arena;
    auto* guard = arena.Place<Enemy>("Guard", {3, 0, 3});
    guard->GetNode()->SetName("NightWatch");
    guard->patrolPath = arena.Route({});
    // What the scene loader and the data check ask before a level file's nodes come to life.
    EXPECT_EQ(engine::FirstDataFault(*guard->GetNode()->Parent()),
              "node \"GuardHolder/NightWatch\" (RingBoyGame.Enemy): patrolPath \"Route\" has no points");
    guard->patrolPath = nullptr;
    EXPECT_EQ(engine::FirstDataFault(*guard->GetNode()), "node \"GuardHolder/NightWatch\" (RingBoyGame.Enemy): no patrolPath");
    guard->patrolPath = arena.Route({});
    arena.Start();
    EXPECT_TRUE(log.Contains("RingBoyGame.Enemy \"NightWatch\": patrolPath \"Route\" has no points"));
    arena.Seconds(1);
    EXPECT_EQ(guard->GetPosition().x, 3);
    EXPECT_EQ(guard->GetPosition().z, 3);
    EXPECT_EQ(guard->state, Enemy::State::PATROL);
}

// Guard and boy on the same ground point: the boy is in sight when the guard's own facing lies in
// what it sees, which in the open it always does; a step behind it he is not.
TEST(Guards, ABoyOnTheGuardsOwnSpotIsSeenAlongItsFacing) {
    StealthArena arena;
    auto* guard = arena.Place<Enemy>("Guard", {4, 0, 6}, 90);
    guard->patrolPath = arena.Route({{4, 0, 6}});
    auto* boy = arena.Boy({10, 0, 10});
    arena.Start();
    arena.Frames(2);
    boy->SetPosition(guard->GetPosition() + glm::vec3(0, 0.3f, 0));
    EXPECT_TRUE(guard->IsPlayerInSight());
    boy->SetPosition(guard->GetPosition() - glm::vec3(0.5f, 0, 0));
    EXPECT_FALSE(guard->IsPlayerInSight());
}

}  // namespace
