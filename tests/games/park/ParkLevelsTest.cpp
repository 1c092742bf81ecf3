// The park levels played headless from data/: the poop flies after the guide, lands and slides to the
// road's end on every run, and the finger's steering (its travel over steerRange, back to 0 when lifted,
// a full steer throwing the poop back into the air) holds on the real levels.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/path/BezierPath.h"
#include "games/park/Game.h"
#include "games/park/PoopItem.h"
#include "games/scenario/ScenarioWorld.h"
#include "games/scenario/TimedLevel.h"

using ParkGame::Game;
using STATUS = ParkGame::Game::STATUS;

namespace ParkGame {
inline void PrintTo(Game::STATUS status, std::ostream* out) { PrintStateName(status, out); }
}  // namespace ParkGame

namespace {

class ParkScenario : public ScenarioWorld<Game> {
public:
    explicit ParkScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    engine::Node& Poop() const { return *game->charactor->GetNode(); }
    // The finger at world x (and y 1) on the touch plane, measured as the game measures it.
    void Touch(engine::PointerPhase phase, float x) {
        engine::PointerEventData event;
        event.phase = phase;
        event.pressWorldPosition = event.worldPosition = game->tfCamera->Position() + glm::vec3(x, 1, 8);
        if (phase == engine::PointerPhase::DOWN) game->OnPointerDown(&event);
        else if (phase == engine::PointerPhase::DRAG) game->OnPointerDrag(&event);
        else game->OnPointerUpOrExit(&event);
    }
};

class ParkLevel : public ::testing::TestWithParam<TimedLevel> {};

// Landed, the poop slides the road's length at moingSpeed and wins in the frame it passes the end.
TEST_P(ParkLevel, ItsBotFliesLandsAndSlidesToTheEndAtEveryPhaseAndSeed) {
    ForEverySeedAndPhase([&](uint64_t seed, int framesBefore) {
        ParkScenario run(GetParam().name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayLevelBot());
        ASSERT_TRUE(run.SecondsUntil(GetParam().winWithin, [&] { return run.game->status == STATUS::SLIDE; }))
            << "landed, seed " << seed;
        const float landedAt = run.SecondsPlayed();
        const float from = run.game->currentDis;
        EXPECT_EQ(run.PlayUntilEnd(GetParam().winWithin), ParkScenario::RunState::WIN) << "seed " << seed;
        const float slide = (run.game->distance - from) / run.game->moingSpeed;
        EXPECT_NEAR(run.SecondsPlayed() - landedAt, slide, 2 * ParkScenario::FRAME) << "seed " << seed;
        EXPECT_TRUE(run.game->isStartMove == false) << "cleared at the end";
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkLevel, ::testing::Values(TimedLevel{"Park_1", 12}, TimedLevel{"Park_2", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each drag step's sideways travel over steerRange is added to the steering, within -1..1; lifting the
// finger takes it back to 0. The first press measures its first drag from the press; a later press's
// first drag only records where the finger is.
TEST(ParkRules, TheFingersTravelSteersWithinItsRangeUntilItLifts) {
    using engine::PointerPhase;
    struct Step {
        PointerPhase phase;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float rank;
    };
    const Case cases[] = {
        {"half the range from the first press", {{PointerPhase::DOWN, 0}, {PointerPhase::DRAG, 1}}, 0.5f},
        {"left past the range", {{PointerPhase::DOWN, 0}, {PointerPhase::DRAG, -1.5f}, {PointerPhase::DRAG, -5}}, -1},
        {"lifted", {{PointerPhase::DOWN, 0}, {PointerPhase::DRAG, 1}, {PointerPhase::UP, 1}}, 0},
        {"a later press's first drag only records",
         {{PointerPhase::DOWN, 0}, {PointerPhase::UP, 0}, {PointerPhase::DOWN, 3}, {PointerPhase::DRAG, 2},
          {PointerPhase::DRAG, 2.5f}},
         0.25f},
    };
    for (const Case& c : cases) {
        ParkScenario run("Park_1");
        ASSERT_TRUE(run.Ready());
        for (const Step& s : c.steps) run.Touch(s.phase, s.x);
        EXPECT_FLOAT_EQ(run.game->rotateRank, c.rank) << c.name;
    }
}

// The camera follows the poop across the park; a finger that does not move does not steer.
TEST(ParkRules, TheCamerasTravelDoesNotSteer) {
    ParkScenario run("Park_2");
    ASSERT_TRUE(run.Ready());
    run.Finger().PressScreen({540, 600}).DragToScreen({540, 601}).Wait(90).DragToScreen({540, 600});
    const float cameraX = run.game->tfCamera->Position().x;
    run.Frames(95);
    ASSERT_GT(std::abs(run.game->tfCamera->Position().x - cameraX), 1) << "the camera travelled sideways";
    EXPECT_NEAR(run.game->rotateRank, 0, 1e-3f);
}

// A full steer while sliding throws the poop back up for TIMEUP seconds; it flies after the guide,
// lands again and still slides to the end.
TEST(ParkRules, AFullSteerWhileSlidingThrowsThePoopBackIntoTheAir) {
    ParkScenario run("Park_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.SecondsUntil(10, [&] { return run.game->status == STATUS::SLIDE; }));
    run.Seconds(0.5f);
    run.Touch(engine::PointerPhase::DOWN, 0);
    run.Touch(engine::PointerPhase::DRAG, run.game->steerRange);
    run.Frames(1);
    EXPECT_EQ(run.game->status, STATUS::FLYING_UP);
    EXPECT_FLOAT_EQ(run.game->rotateRank, 0);
    run.Touch(engine::PointerPhase::UP, 0);
    ASSERT_TRUE(run.SecondsUntil(run.game->TIMEUP + 0.1f, [&] { return run.game->status == STATUS::FLYING; }));
    ASSERT_TRUE(run.SecondsUntil(8, [&] { return run.game->status == STATUS::SLIDE; })) << "landed again";
    EXPECT_EQ(run.PlayUntilEnd(8), ParkScenario::RunState::WIN);
}

// Without the landing the poop keeps following the guide point, to its rest at the end of the flight.
TEST(ParkRules, APoopThatNeverLandsKeepsFollowingTheGuide) {
    ParkScenario run("Park_1");
    ASSERT_TRUE(run.Ready());
    engine::Destroy(run.NodeAt("Landed"));
    run.Seconds(10);
    EXPECT_EQ(run.game->status, STATUS::FLYING);
    EXPECT_EQ(run.game->runState, ParkScenario::RunState::RUNNING);
    EXPECT_LT(glm::distance(run.Poop().Position(), run.game->tfDirection->Position()), 0.05f);
}

}  // namespace
