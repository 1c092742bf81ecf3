// The dive levels played headless from data/: each level's bot times its taps and wins whatever the
// seed and the phase of the physics step, and the rules of a dive (a timing miss tried again, steering
// dives that all count, the fast first quarter before the wind, a press while a diver is brought in)
// hold on the real levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "games/dive/DiveScenario.h"
#include "games/dive/Game.h"
#include "games/dive/PoopItem.h"
#include "games/dive/TargetMoving.h"
#include "games/scenario/TimedLevel.h"

using DiveGame::Game;
using Status = DiveGame::Game::Status;

namespace {

class DiveLevel : public ::testing::TestWithParam<TimedLevel> {};

TEST_P(DiveLevel, ItsBotLandsEveryDiveAtEveryPhaseAndSeed) {
    ForEverySeedAndPhase([&](uint64_t seed, int framesBefore) {
        DiveScenario run(GetParam().name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayLevelBot());
        EXPECT_EQ(run.PlayUntilEnd(GetParam().winWithin + 10), DiveScenario::RunState::WIN) << "seed " << seed;
        EXPECT_LE(run.SecondsPlayed(), GetParam().winWithin) << "no dive tried again, seed " << seed;
        EXPECT_EQ(run.game->currentScore, run.game->CompleteScore);
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, DiveLevel, ::testing::Values(TimedLevel{"Dive_1", 25}, TimedLevel{"Dive_2", 25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Jumping while the toilet is at the end of its track misses: the diver splashes, the score and the bar
// stay, and the same dive (its toilet's speed) comes again.
TEST(DiveRules, ATimingMissIsTriedAgain) {
    DiveScenario run("Dive_2");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.UntilReady());
    run.Finger().TapScreen({540, 960});
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->_status == Status::JUMP; }));
    DiveGame::PoopItem* diver = run.game->currenItem.Get();
    ASSERT_NE(diver, nullptr);
    const engine::Ref<DiveGame::PoopItem> jumped(diver);
    ASSERT_TRUE(run.SecondsUntil(8, [&] { return run.game->_status == Status::ADDING_NEW; }));
    EXPECT_EQ(run.game->currentScore, 0);
    ASSERT_TRUE(jumped);
    EXPECT_EQ(jumped->status, DiveGame::PoopStatus::DIE);
    EXPECT_FLOAT_EQ(run.game->_tartgetMove->speed, run.game->levelData[0].speed);
    run.Seconds(DiveGame::PoopItem::GONE_AFTER + 0.1f);
    EXPECT_FALSE(jumped) << "the splashed diver went";
}

// On a steering level every dive counts, the missed ones too: a finger dragged far aside each time
// still wins after CompleteScore dives.
TEST(DiveRules, SteeringDivesAllCountEvenMissed) {
    DiveScenario run("Dive_1");
    ASSERT_TRUE(run.Ready());
    int missed = 0;
    for (int dive = 0; dive < run.game->CompleteScore; ++dive) {
        ASSERT_TRUE(run.UntilReady()) << "dive " << dive;
        run.Finger().PressScreen({540, 960}).Wait(70).DragToScreen({1040, 960}, 10).Wait(10).Release();
        ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->_status == Status::JUMP; }));
        const engine::Ref<DiveGame::PoopItem> diver(run.game->currenItem.Get());
        ASSERT_TRUE(run.SecondsUntil(8, [&] { return run.game->_status != Status::JUMP || run.game->HasEnd(); }));
        if (diver && diver->status == DiveGame::PoopStatus::DIE) ++missed;
        EXPECT_EQ(run.game->currentScore, dive + 1);
    }
    EXPECT_EQ(run.game->runState, DiveScenario::RunState::WIN);
    EXPECT_EQ(missed, run.game->CompleteScore);
}

// The first quarter of the arc is flown fast without wind, and steering there already shifts the diver;
// the wind blows for the rest.
TEST(DiveRules, TheFirstQuarterIsFastWithoutWindAndSteeringAlreadyShifts) {
    DiveScenario run("Dive_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.UntilReady());
    run.Finger().PressScreen({540, 960}).Wait(3).DragToScreen({740, 960}, 5);
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->_status == Status::JUMP; }));
    run.Frames(10);
    EXPECT_LT(run.game->currentDis, Game::FAST_SHARE * run.game->correctPos);
    EXPECT_FALSE(run.game->isShowedWind);
    EXPECT_NEAR(run.game->currenItem->tfMovingX->LocalPosition().x, 0.2f, 1e-3f) << "200 pixels at 0.001";
    const float before = run.game->currentDis;
    run.Frames(1);
    const float fastStep = run.game->currentDis - before;
    ASSERT_TRUE(run.SecondsUntil(3, [&] { return run.game->currentDis > Game::FAST_SHARE * run.game->correctPos; }));
    run.Frames(1);
    EXPECT_TRUE(run.game->isShowedWind);
    EXPECT_LT(run.game->moingSpeed * DiveScenario::FRAME, fastStep / 2) << "three times the speed before";
}

// A press while the diver is still brought in is only recorded: the diver waits for a press of its own.
TEST(DiveRules, APressWhileTheDiverComesInOnlyRecordsIt) {
    DiveScenario run("Dive_1");
    ASSERT_TRUE(run.Ready());
    run.Finger().TapScreen({300, 900});
    run.Frames(3);
    EXPECT_EQ(run.game->_status, Status::ADDING_NEW);
    EXPECT_EQ(run.game->lastPos, glm::vec3(300, 900, 0));
    ASSERT_TRUE(run.UntilReady());
    run.Seconds(1);
    EXPECT_EQ(run.game->_status, Status::READY_TARGET);
}

}  // namespace
