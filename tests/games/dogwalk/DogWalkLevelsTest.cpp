// The dog walk levels played headless from data/: the bot's joystick walks leave poops on spots out of
// every passer-by's reach until the level is won, at any phase of the physics step and with any seed;
// walking toward a route and stopping there gets the dog chased and caught. The rules of a stop (a
// poop after standing long enough, counted over stops, one a stop, a warning only after a walk), a
// chaser that gives up, a knocked bystander, and the data that refuses a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DogWalkScenario.h"
#include "engine/scene/DataFault.h"
#include "framework/characters/Character.h"

using AwkwardGame::WatcherItem;
using Status = AwkwardGame::WatcherItem::WatcherStatus;

namespace {

struct Level {
    const char* name;
    float winWithin;  // seconds from the start
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const std::vector<Level> LEVELS = {{"DogWalk_1", 12}, {"DogWalk_2", 15}};

class DogWalkLevel : public ::testing::TestWithParam<Level> {};

TEST_P(DogWalkLevel, ItsBotPoopsOutOfEveryRoutesReachUntilItWinsAtEveryPhaseAndSeed) {
    const Level& level = GetParam();
    for (const auto& [seed, framesBefore] : std::vector<std::pair<uint64_t, int>>{{1, 0}, {9, 1}, {3, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << framesBefore << " frame(s) before");
        DogWalkScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), DogWalkScenario::RunState::WIN);
        EXPECT_LE(run.FramesToEnd() * DogWalkScenario::FRAME, level.winWithin);
        EXPECT_EQ(run.game->score, run.game->CompleteScore);
        EXPECT_FALSE(run.Dog().isStart) << "the dog stops at the win";
    }
}

// Straight ahead from the start for a second, into the first passer-by's route, and stopping there:
// the warning draws the passer-by, who catches the standing dog.
TEST_P(DogWalkLevel, StoppingByARouteAfterAWalkGetsTheDogCaught) {
    DogWalkScenario run(GetParam().name);
    ASSERT_TRUE(run.Ready());
    run.Finger().PressScreen(run.Middle()).Wait(60).Release();
    ASSERT_TRUE(run.SecondsUntil(3, [&] { return run.Watcher(1).status == Status::CHASINGDOG; }));
    EXPECT_TRUE(run.Dog().objWarning->ActiveSelf());
    EXPECT_TRUE(run.Watcher(1).objPhone->ActiveSelf()) << "the phone is out";
    EXPECT_EQ(run.PlayUntilEnd(8), DogWalkScenario::RunState::LOSE);
    EXPECT_LE(glm::distance(run.Watcher(1).GetNode()->Position(), run.DogAt()), run.Watcher(1).CatchDistance + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Levels, DogWalkLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// The dog starts on the first press. A stop without a walk before it poops after standing long enough
// but shows no warning; standing on leaves no second poop.
TEST(DogWalkRules, APoopComesAfterStandingLongEnoughOneAStopAndWarnsOnlyAfterAWalk) {
    DogWalkScenario run("DogWalk_1");
    ASSERT_TRUE(run.Ready());
    AwkwardGame::DogItem& dog = run.Dog();
    run.Seconds(2 * dog.TIMEDELAYDROP);
    EXPECT_FALSE(dog.isStart) << "the dog waits for the first press";
    EXPECT_EQ(run.game->score, 0) << "no poop before it";
    run.Finger().TapScreen(run.Middle());  // starts the dog, which walks a frame or two
    run.Frames(3);
    ASSERT_TRUE(dog.isStart);
    ASSERT_FALSE(dog.isMove);
    EXPECT_FALSE(dog.objWarning->ActiveSelf()) << "it has not walked far enough";
    run.Seconds(dog.TIMEDELAYDROP - 0.1f);
    EXPECT_EQ(run.game->score, 0);
    run.Seconds(0.2f);
    EXPECT_EQ(run.game->score, 1) << "a poop after standing long enough";
    run.Seconds(4);
    EXPECT_EQ(run.game->score, 1) << "one a stop";
    EXPECT_EQ(run.Watcher(1).status, Status::PATH);

}

TEST(DogWalkRules, TheStandingTimeOfAStopCountsTowardTheNext) {
    DogWalkScenario run("DogWalk_1");
    ASSERT_TRUE(run.Ready());
    AwkwardGame::DogItem& dog = run.Dog();
    // Standing 1 s, walking a little, standing 0.5 s more: the poop at the end of the second stop.
    run.Finger().TapScreen(run.Middle());
    run.Frames(3);
    run.Seconds(1);
    run.Finger().PressScreen(run.Middle()).Wait(6).Release();
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return dog.isMove; }));
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return !dog.isMove; }));
    run.Seconds(0.4f);
    EXPECT_EQ(run.game->score, 0);
    run.Seconds(0.2f);
    EXPECT_EQ(run.game->score, 1);
}

// A chaser the dog runs away from gives up beyond ExitDistance, walks back to where it left its route
// and walks the route again.
TEST(DogWalkRules, AChaserLeftFarBehindReturnsToItsRoute) {
    DogWalkScenario run("DogWalk_1");
    ASSERT_TRUE(run.Ready());
    WatcherItem& watcher = run.Watcher(1);
    run.Finger().PressScreen(run.Middle()).Wait(60).Release();
    ASSERT_TRUE(run.SecondsUntil(3, [&] { return watcher.status == Status::CHASINGDOG; }));
    const glm::vec3 left = watcher.NextPathPos;
    // Away, down the screen, for two seconds.
    run.Finger().PressScreen(run.Middle()).DragToScreen(run.Middle() + glm::vec2(0, -150), 2).Wait(120).Release();
    ASSERT_TRUE(run.SecondsUntil(3, [&] { return watcher.status == Status::BACK_TO_PATH; }));
    EXPECT_FALSE(watcher.objPhone->ActiveSelf());
    ASSERT_TRUE(run.SecondsUntil(6, [&] { return watcher.status == Status::PATH; }));
    EXPECT_NEAR(glm::distance(glm::vec2(watcher.GetNode()->Position().x, watcher.GetNode()->Position().z), glm::vec2(left.x, left.z)), 0, 0.1f);
    EXPECT_FALSE(run.game->HasEnd());
}

// Walking into a bystander knocks it over: it scores and the bystander falls.
TEST(DogWalkRules, RunningIntoABystanderKnocksItOverAndScores) {
    DogWalkScenario run("DogWalk_1");
    ASSERT_TRUE(run.Ready());
    auto* bystander = run.ComponentAt<Characters::Character>("Level/Bystanders/Bystander1");
    ASSERT_NE(bystander, nullptr);
    run.game->tfMoving->SetPosition({3, 0, -4});  // just beside it, turned toward it
    run.game->tfDirection->SetRotation(glm::quatLookAt(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)));
    run.Finger().PressScreen(run.Middle()).Wait(30).Release();
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return bystander->_status == Characters::CHARSTATUS::PAIN; }));
    EXPECT_GE(run.game->score, 1);
    EXPECT_TRUE(bystander->isEnd) << "it falls";
}

// A passer-by without a route could never walk: the loader refuses the level.
TEST(DogWalkData, APasserByWithoutARouteIsRefusedNamingItsNode) {
    DogWalkScenario run("DogWalk_1");
    ASSERT_TRUE(run.Ready());
    engine::Node* level = run.NodeAt("Level");
    EXPECT_EQ(engine::FirstDataFault(*level), "");
    run.Watcher(1).path = nullptr;
    EXPECT_EQ(engine::FirstDataFault(*level),
              "node \"Level/Watchers/Watcher1\" (AwkwardGame.WatcherItem): path is not set");
}

}  // namespace
