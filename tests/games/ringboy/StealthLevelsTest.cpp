// The stealth levels played headless from data/: each level's route wins at any phase of the physics
// step and with any seed, standing still or walking carelessly gets the boy caught, and a play is the
// same on every run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StealthScenario.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "games/ringboy/Ceiling.h"
#include "games/ringboy/LazerCamera.h"
#include "games/ringboy/LockedDoor.h"

using RingBoyGame::Enemy;
using RingBoyGame::Player;
using RingBoyGame::RouteStep;

namespace {

struct Level {
    const char* name;
    float winWithin;                // seconds from the start
    std::vector<RouteStep> caught;  // a route that gets the boy caught; none: he stands still
    float caughtWithin;
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

// The guards of the level that are not dead.
std::vector<Enemy*> LivingGuards(StealthScenario& run) {
    std::vector<Enemy*> guards;
    run.world.FindComponents(guards);
    std::erase_if(guards, [](const Enemy* g) { return g->state == Enemy::State::DEAD; });
    return guards;
}

const std::vector<Level> LEVELS = {
    // Standing where the elevator leaves him, the boy is seen by the guard coming down his corridor.
    {"RingBoy01", 16, {}, 6},
    // Straight up past the guard without killing him first.
    {"RingBoy02", 16, {{{7.5f, 5.5f}}, {{7.5f, 13.8f}}, {{2, 16.2f}}, {{7.4f, 16.1f}}}, 10},
    // Through the door and into the ring room without waiting for the guard to go by.
    {"RingBoy03", 25, {{{3.5f, 3.4f}}, {{6.55f, 5}}, {{4.5f, 7.5f}}, {{4.5f, 9}}, {{4.4f, 10.2f}}, {{4.5f, 7.6f}},
                        {{7.4f, 7.4f}}, {{7.4f, 13.6f}}, {{7.4f, 16}}}, 10},
};

class StealthLevel : public ::testing::TestWithParam<Level> {};

TEST_P(StealthLevel, ItsRouteWinsAtEveryPhaseOfThePhysicsStepAndWithAnySeed) {
    const Level& level = GetParam();
    for (const uint64_t seed : {1u, 9u})
        for (const int framesBefore : {0, 1, 2}) {
            StealthScenario run(level.name, seed, framesBefore);
            ASSERT_TRUE(run.Ready());
            RingBoyGame::RouteBot* bot = run.PlaySolution();
            ASSERT_NE(bot, nullptr);
            EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), StealthScenario::RunState::WIN)
                << "seed " << seed << ", " << framesBefore << " frame(s) before";
            EXPECT_LE(run.FramesToEnd() * StealthScenario::FRAME, level.winWithin) << "seed " << seed;
            EXPECT_TRUE(run.game->isFinished) << "the ring was taken";
            EXPECT_TRUE(bot->Done());
            EXPECT_EQ(run.Boy().state, Player::State::ELEVATOR_OUT);
            EXPECT_EQ(run.game->elevatorOut->state, RingBoyGame::Elevator::State::ILDE) << "its doors closed behind him";
        }
}

TEST_P(StealthLevel, StandingStillOrWalkingCarelesslyGetsTheBoyCaught) {
    const Level& level = GetParam();
    StealthScenario run(level.name);
    ASSERT_TRUE(run.Ready());
    if (!level.caught.empty()) run.PlayRoute(level.caught);
    EXPECT_EQ(run.PlayUntilEnd(level.caughtWithin), StealthScenario::RunState::LOSE);
    // Caught: touched by a guard that was running after him.
    const glm::vec3 boy = run.Boy().GetPosition();
    bool touched = false;
    for (const Enemy* guard : LivingGuards(run))
        touched = touched || (guard->state != Enemy::State::PATROL && glm::distance(guard->GetPosition(), boy) < 0.8f);
    EXPECT_TRUE(touched);
    EXPECT_EQ(run.Boy().state, Player::State::RUN);
}

INSTANTIATE_TEST_SUITE_P(Levels, StealthLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// The second level's laser, switched on by its button, kills the guard who keeps the hall.
TEST(RingBoy02, TheButtonsLaserKillsTheGuard) {
    StealthScenario run("RingBoy02");
    ASSERT_TRUE(run.Ready());
    Enemy* guard = run.GuardAt("Guard");
    ASSERT_NE(guard, nullptr);
    run.PlaySolution();
    ASSERT_TRUE(run.SecondsUntil(8, [&] { return guard->state == Enemy::State::DEAD; }));
    EXPECT_EQ(guard->GetNode()->Layer(), engine::LayerTable::IndexIn(&run.world, "Ghost"));
    EXPECT_TRUE(run.ComponentAt<RingBoyGame::LazerCamera>("Level/Laser")->isActive);
}

// The third level's door opens for the button and its ring room's roof lifts while the boy is inside.
TEST(RingBoy03, TheButtonOpensTheDoorAndTheRoofLiftsOverTheBoy) {
    StealthScenario run("RingBoy03");
    ASSERT_TRUE(run.Ready());
    auto* door = run.ComponentAt<RingBoyGame::LockedDoor>("Level/Walls/LockedDoor");
    auto* roof = run.ComponentAt<RingBoyGame::Ceiling>("Level/RingRoomRoof");
    ASSERT_TRUE(door && roof);
    const glm::vec3 shut = door->panel->Position();
    run.PlaySolution();
    ASSERT_TRUE(run.SecondsUntil(6, [&] { return door->panel->Position() != shut; }));
    EXPECT_TRUE(run.SecondsUntil(1, [&] { return glm::distance(door->panel->Position(), shut) > 1.4f; }));
    EXPECT_TRUE(roof->meshRenderer->GetNode()->ActiveSelf());
    ASSERT_TRUE(run.SecondsUntil(10, [&] { return !roof->meshRenderer->GetNode()->ActiveSelf(); }));
    EXPECT_GT(run.Boy().GetPosition().z, 7.5f) << "under the roof";
    ASSERT_TRUE(run.SecondsUntil(15, [&] { return run.game->isFinished && roof->meshRenderer->GetNode()->ActiveSelf(); }));
}

// The same route gives the same play: the same end frame, the boy and the guards in the same places.
TEST(StealthLevels, TheSameRoutePlaysTheSameTwice) {
    struct Outcome {
        StealthScenario::RunState result;
        long frames;
        std::vector<glm::vec3> places;
    };
    auto play = [] {
        StealthScenario run("RingBoy03");
        run.PlaySolution();
        Outcome outcome{run.PlayUntilEnd(40), run.FramesToEnd(), {run.Boy().GetPosition()}};
        for (const Enemy* guard : LivingGuards(run)) outcome.places.push_back(guard->GetPosition());
        return outcome;
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first.result, StealthScenario::RunState::WIN);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.places, first.places);
}

}  // namespace
