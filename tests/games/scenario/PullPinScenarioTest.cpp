// The sample pull-the-pin levels played headless from data/: their solutions win, wrong pulls lose, the
// pins behave in the level as they do alone, and a play is the same on every run.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "games/scenario/LevelScenario.h"

using PullThePinGame::BotStep;
using PullThePinGame::Character;
using PullThePinGame::Pin;

namespace {

BotStep Tap(const char* pin, float waitSeconds = 0) { return {.pin = pin, .waitSeconds = waitSeconds}; }

class SolutionWins : public ::testing::TestWithParam<const char*> {};

TEST_P(SolutionWins, WithinAFewSeconds) {
    LevelScenario run(GetParam());
    ASSERT_TRUE(run.Ready());
    PullThePinGame::LevelBot* bot = run.PlaySolution();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(run.PlayUntilEnd(10), LevelScenario::RunState::WIN);
    EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, 5.0f);
    EXPECT_TRUE(bot->Done());
    EXPECT_EQ(bot->StepsStarted(), bot->StepCount());
    EXPECT_EQ(run.game->target, 1);
}

INSTANTIATE_TEST_SUITE_P(SampleLevels, SolutionWins, ::testing::Values("PullPin01", "PullPin02", "PullPin03"));

}  // namespace

namespace {

// Ticks until pred holds, at most maxFrames; whether it did.
template <class Pred>
bool FramesUntil(LevelScenario& run, int maxFrames, Pred pred) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        run.Frames(1);
    }
    return pred();
}

TEST(PullPin01, TheHeroFallsLandsOnTheGirlsFloorAndWalksToHer) {
    LevelScenario run("PullPin01");
    ASSERT_TRUE(run.Ready());
    Character* zombie = run.CharacterAt("Characters/Zombie");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->state, Character::STATE::WALK);
    EXPECT_EQ(zombie->direction, glm::vec2(-1, 0));
    // He starts toward the left wall and turns there.
    ASSERT_TRUE(FramesUntil(run, 180, [&] { return zombie->direction.x > 0; }));
    EXPECT_LT(zombie->GetNode()->Position().x, -2.5f);

    run.PlaySolution();
    ASSERT_TRUE(FramesUntil(run, 120, [&] { return zombie->state == Character::STATE::FALL; }));
    ASSERT_TRUE(FramesUntil(run, 120, [&] { return zombie->state != Character::STATE::FALL; }));
    EXPECT_NEAR(zombie->GetNode()->Position().y, -0.35f, 0.05f);  // on the girl's floor
    EXPECT_EQ(run.game->pulledNumber, 1);                          // the landing
    EXPECT_FALSE(run.game->isWillLose);                            // two pins, one action
    EXPECT_EQ(run.PlayUntilEnd(5), LevelScenario::RunState::WIN);
}

// Wrong plays: the girl's floor first drops her on the spikes; the latch pulled back down locks the
// cave pin again and uses up the pin actions, so the countdown runs out.
struct WrongPlay {
    const char* level;
    std::vector<BotStep> steps;
    float earliestSeconds, latestSeconds;  // of the loss, from the level's start
};

void PrintTo(const WrongPlay& play, std::ostream* out) { *out << play.level; }

class WrongPlayLoses : public ::testing::TestWithParam<WrongPlay> {};

TEST_P(WrongPlayLoses, InItsTimeWindow) {
    const WrongPlay& play = GetParam();
    LevelScenario run(play.level);
    ASSERT_TRUE(run.Ready());
    run.Play(play.steps);
    EXPECT_EQ(run.PlayUntilEnd(8), LevelScenario::RunState::LOSE);
    EXPECT_GE(run.FramesToEnd() * LevelScenario::FRAME, play.earliestSeconds);
    EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, play.latestSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    SampleLevels, WrongPlayLoses,
    ::testing::Values(WrongPlay{"PullPin01", {Tap("Pins/GirlFloor")}, 0.2f, 2.0f},
                      // Arrivals at about 0.5 s and 1.3 s, then the 2 s countdown.
                      WrongPlay{"PullPin03", {Tap("Pins/Latch"), Tap("Pins/Latch", 0.7f)}, 3.2f, 3.5f}));

TEST(PullPin01, AGirlOnTheSpikesIsGone) {
    LevelScenario run("PullPin01");
    ASSERT_TRUE(run.Ready());
    engine::Node* girl = run.NodeAt("Characters/Girl");
    run.Play({Tap("Pins/GirlFloor")});
    EXPECT_EQ(run.PlayUntilEnd(3), LevelScenario::RunState::LOSE);
    EXPECT_FALSE(girl->ActiveInHierarchy());
}

TEST(PullPin03, TheLatchOverlapsTheCavePinAndFreesItsLowerPlatform) {
    LevelScenario run("PullPin03");
    ASSERT_TRUE(run.Ready());
    Pin* cave = run.PinAt("Pins/Cave");
    Pin* latch = run.PinAt("Pins/Latch");
    // Only the lower platform's ray meets the latch; the latch's own path crosses the cave pin's knob.
    EXPECT_EQ(cave->state, Pin::STATE::LOCKED);
    EXPECT_EQ(latch->state, Pin::STATE::ACTIVE);
    run.Play({Tap("Pins/Latch")});
    run.Seconds(0.7f);
    EXPECT_EQ(latch->state, Pin::STATE::ACTIVE);
    EXPECT_NEAR(latch->GetNode()->Position().y, 1.0f, 1e-3f);
    EXPECT_EQ(cave->state, Pin::STATE::ACTIVE);
    EXPECT_EQ(run.game->pulledNumber, 1);
}

TEST(PullPin02, ALockedFloorOnlyShakesItsKnot) {
    LevelScenario run("PullPin02");
    ASSERT_TRUE(run.Ready());
    Pin* floor = run.PinAt("Pins/HeroFloor");
    ASSERT_EQ(floor->state, Pin::STATE::LOCKED);
    engine::Node* knot = floor->knot.Get();
    ASSERT_NE(knot, nullptr);
    const glm::vec3 knotRest = knot->LocalPosition();
    const glm::vec3 rest = floor->GetNode()->Position();
    run.Finger().Press(rest).DragTo(rest + glm::vec3(1, 0, 0), 5).Release();
    run.Frames(4);
    EXPECT_NE(knot->LocalPosition(), knotRest);
    run.Seconds(0.4f);
    EXPECT_EQ(knot->LocalPosition(), knotRest);
    EXPECT_EQ(floor->state, Pin::STATE::LOCKED);
    EXPECT_EQ(floor->GetNode()->Position(), rest);
    EXPECT_EQ(run.CharacterAt("Characters/Zombie")->state, Character::STATE::WALK);
}

TEST(PullPin02, TheLiftSwapsItsEndsAndLocksTheFloorAgainOnItsWayBack) {
    LevelScenario run("PullPin02");
    ASSERT_TRUE(run.Ready());
    Pin* lift = run.PinAt("Pins/Lift");
    Pin* floor = run.PinAt("Pins/HeroFloor");
    run.Play({Tap("Pins/Lift")});
    run.Seconds(0.7f);
    EXPECT_EQ(lift->state, Pin::STATE::ACTIVE);
    EXPECT_NEAR(lift->GetNode()->Position().y, 3.5f, 1e-3f);
    EXPECT_NEAR(lift->defaultPos.y, 3.5f, 1e-3f);
    EXPECT_NEAR(lift->destinationPos.y, 1.0f, 1e-3f);
    EXPECT_NEAR(lift->direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(floor->state, Pin::STATE::ACTIVE);
    EXPECT_EQ(run.game->pulledNumber, 1);

    run.Play({Tap("Pins/Lift")});
    run.Seconds(0.7f);
    EXPECT_NEAR(lift->GetNode()->Position().y, 1.0f, 1e-3f);
    EXPECT_EQ(floor->state, Pin::STATE::LOCKED);
    // Two pins, two actions, no win: the countdown loses the level.
    EXPECT_TRUE(run.game->isWillLose);
    EXPECT_EQ(run.PlayUntilEnd(3), LevelScenario::RunState::LOSE);
}

TEST(PullPin02, AFloorTappedWhileTheLiftComesDownBumpsAndSlidesBack) {
    LevelScenario run("PullPin02");
    ASSERT_TRUE(run.Ready());
    Pin* floor = run.PinAt("Pins/HeroFloor");
    run.Play({Tap("Pins/Lift")});
    run.Seconds(0.7f);
    ASSERT_EQ(floor->state, Pin::STATE::ACTIVE);
    const glm::vec3 rest = floor->GetNode()->Position();
    // The lift is in the floor's path after about 0.2 s of its 0.5 s way down; the floor is only
    // locked again when it arrives.
    run.Play({Tap("Pins/Lift"), Tap("Pins/HeroFloor", 0.2f)});
    ASSERT_TRUE(FramesUntil(run, 40, [&] { return floor->state != Pin::STATE::ACTIVE; }));
    EXPECT_EQ(floor->state, Pin::STATE::GO_BACK);
    EXPECT_NEAR(floor->GetNode()->Position().x, rest.x + 0.3f, 1e-3f);
    run.Seconds(0.3f);
    EXPECT_NEAR(floor->GetNode()->Position().x, rest.x, 1e-3f);
    EXPECT_NE(floor->state, Pin::STATE::GO_BACK);
    EXPECT_EQ(run.CharacterAt("Characters/Zombie")->state, Character::STATE::WALK);
}

TEST(PullPin02, AFloorRunningIntoTheLiftBouncesBackAndSoDoesTheLift) {
    LevelScenario run("PullPin02");
    ASSERT_TRUE(run.Ready());
    Pin* lift = run.PinAt("Pins/Lift");
    Pin* floor = run.PinAt("Pins/HeroFloor");
    run.Play({Tap("Pins/Lift")});
    run.Seconds(0.7f);
    const glm::vec3 floorRest = floor->GetNode()->Position();
    const glm::vec3 liftUp = lift->GetNode()->Position();
    // The floor is still free when it is pulled; the lift comes down into it on its way.
    run.Play({Tap("Pins/Lift"), Tap("Pins/HeroFloor", 0.05f)});
    ASSERT_TRUE(FramesUntil(run, 40, [&] { return floor->state == Pin::STATE::RUNNING; }));
    ASSERT_TRUE(FramesUntil(run, 40, [&] { return floor->state == Pin::STATE::GO_BACK; }));
    EXPECT_EQ(lift->state, Pin::STATE::GO_BACK);
    run.Seconds(0.3f);
    EXPECT_EQ(floor->state, Pin::STATE::ACTIVE);
    EXPECT_EQ(lift->state, Pin::STATE::ACTIVE);
    EXPECT_NEAR(floor->GetNode()->Position().x, floorRest.x, 1e-3f);
    EXPECT_NEAR(lift->GetNode()->Position().y, liftUp.y, 1e-3f);
}

// The same script gives the same play: the end on the same frame, everyone in the same place.
TEST(Scenario, TheSameSolutionPlaysTheSameTwice) {
    struct Outcome {
        LevelScenario::RunState result;
        long frames;
        glm::vec3 zombie, girl;
    };
    auto play = [] {
        LevelScenario run("PullPin03");
        run.PlaySolution();
        const LevelScenario::RunState result = run.PlayUntilEnd(10);
        return Outcome{result, run.FramesToEnd(), run.NodeAt("Characters/Zombie")->Position(),
                       run.NodeAt("Characters/Girl")->Position()};
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first.result, LevelScenario::RunState::WIN);
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.zombie, first.zombie);
    EXPECT_EQ(second.girl, first.girl);
}

}  // namespace
