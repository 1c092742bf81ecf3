// The pee levels played headless from data/: the bot's taps fill every spot and the dog walks out of
// the last one to the win at any phase of the physics step and with any seed; the rules of the press
// (the first one starts the walk, a later one stops the dog to pee, a tap is enough to fill a spot),
// the first spot's hint, the faces, and a level that cannot be lost standing still.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PeeScenario.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/DataFault.h"
#include "engine/ui/TextLabel.h"
#include "framework/characters/Emoji.h"

using PeeSimulator::PeeItem;

namespace {

struct Level {
    const char* name;
    int spots;
    float winWithin;  // seconds from the start
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const std::vector<Level> LEVELS = {{"Pee_1", 3, 12}, {"Pee_2", 5, 18}};

class PeeLevel : public ::testing::TestWithParam<Level> {};

TEST_P(PeeLevel, ItsBotFillsEverySpotAndWinsAtEveryPhaseAndSeed) {
    const Level& level = GetParam();
    for (const auto& [seed, framesBefore] : std::vector<std::pair<uint64_t, int>>{{1, 0}, {9, 1}, {3, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << framesBefore << " frame(s) before");
        PeeScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), PeeScenario::RunState::WIN);
        EXPECT_LE(run.FramesToEnd() * PeeScenario::FRAME, level.winWithin);
        for (int n = 1; n <= level.spots; ++n) EXPECT_TRUE(run.Spot(n).IsDone()) << "spot " << n;
        EXPECT_GT(run.DogZ(), run.Spot(level.spots).GetNode()->Position().z) << "out of the last spot";
    }
}

// Nobody touches the screen: the dog never sets off and the level waits for ever, neither won nor lost.
TEST_P(PeeLevel, StandingStillNeverEndsTheLevel) {
    PeeScenario run(GetParam().name);
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(run.PlayUntilEnd(20), PeeScenario::RunState::RUNNING);
    EXPECT_EQ(run.DogZ(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, PeeLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// The first press only starts the walk (no stream), and its release sends the dog on walking; a later
// press outside any spot stops the dog and shows the stream, filling nothing.
TEST(PeeRules, TheFirstPressStartsTheWalkALaterOneStopsTheDogToPee) {
    PeeScenario run("Pee_1");
    ASSERT_TRUE(run.Ready());
    PeeSimulator::Game& game = *run.game;
    run.Seconds(0.5f);
    EXPECT_EQ(run.DogZ(), 0);
    run.Tap();
    run.Frames(3);
    EXPECT_TRUE(game.IsGameStart());
    EXPECT_TRUE(game.IsMove());
    EXPECT_FALSE(game._isPee);
    EXPECT_FALSE(game.objPee->ActiveSelf());
    run.Seconds(0.5f);
    EXPECT_TRUE(game._animDog->IsInState("Walk"));
    EXPECT_NEAR(run.DogZ(), game.speed * 0.5f, game.speed * 0.1f);

    run.Finger().PressScreen(run.Middle());
    run.Frames(2);
    EXPECT_TRUE(game._isPee);
    EXPECT_TRUE(game.objPee->ActiveSelf());
    EXPECT_EQ(game._currentPeeItem.Get(), nullptr);
    const float stoodAt = run.DogZ();
    run.Seconds(0.5f);
    EXPECT_EQ(run.DogZ(), stoodAt) << "the dog stands while it pees";
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(run.Spot(n)._isPeeOnMe);
    run.Finger().Release();
    run.Seconds(0.6f);
    EXPECT_FALSE(game.objPee->ActiveSelf());
    EXPECT_GT(run.DogZ(), stoodAt) << "walking on once the finger is lifted";
}

// At the first spot the dog stops for the hint ("idle"); a tap there is enough: the spot fills for
// its time while the dog walks on, half way it reads 50 % with the bar at half height, and full it
// swaps its look. Leaving it before it is full shows an angry face.
TEST(PeeRules, ATapInASpotFillsItWhileTheDogWalksOnAndTheFirstSpotShowsTheHint) {
    PeeScenario run("Pee_1");
    ASSERT_TRUE(run.Ready());
    PeeSimulator::Game& game = *run.game;
    run.Tap();
    ASSERT_TRUE(run.UntilIn(1));
    run.Frames(1);
    EXPECT_TRUE(game.objTutorial->ActiveSelf()) << "the hint";
    EXPECT_TRUE(game._animDog->IsInState("Idle"));
    const float stoodAt = run.DogZ();
    run.Seconds(0.5f);
    EXPECT_EQ(run.DogZ(), stoodAt) << "the dog stands through the hint";

    PeeItem& spot = run.Spot(1);
    run.Tap();
    run.Frames(1);
    ASSERT_TRUE(spot._isPeeOnMe);
    EXPECT_TRUE(spot.objLoading->ActiveSelf());
    run.Seconds(spot.timeDone * 0.5f);
    EXPECT_EQ(spot.txtPercent->text, "50 %");
    EXPECT_NEAR(spot.tfMoving->LocalScale().y, 0.5f, 0.02f);
    ASSERT_TRUE(run.SecondsUntil(2, [&] { return game._currentPeeItem.Get() == nullptr; })) << "walked out";
    EXPECT_FALSE(spot.IsDone());
    EXPECT_TRUE(game._emoji->isAnimation) << "a face for the spot left half done";
    ASSERT_TRUE(run.SecondsUntil(spot.timeDone, [&] { return spot.IsDone(); }));
    EXPECT_FLOAT_EQ(spot.currentTime, spot.timeDone);
    EXPECT_EQ(spot.txtPercent->text, "100 %");
    EXPECT_FALSE(spot.startObject[0]->ActiveSelf());
    EXPECT_TRUE(spot.winObject[0]->ActiveSelf());

    // The next spot fires no hint: the dog walks straight in.
    ASSERT_TRUE(run.UntilIn(2));
    run.Frames(2);
    EXPECT_TRUE(game._animDog->IsInState("Walk"));
}

// A level whose spots have no last one could never be won: the loader refuses it.
TEST(PeeData, ALevelWithoutALastSpotIsRefusedNamingTheGamesNode) {
    PeeScenario run("Pee_1");
    ASSERT_TRUE(run.Ready());
    engine::Node* level = run.NodeAt("Level");
    EXPECT_EQ(engine::FirstDataFault(*level), "");
    run.Spot(3).isEndBlock = false;
    EXPECT_EQ(engine::FirstDataFault(*level),
              "node \"Level/Game\" (PeeSimulator.Game): no spot of the level is its end (isEndBlock)");
}

}  // namespace
