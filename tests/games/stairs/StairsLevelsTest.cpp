// The poop-jet stairs levels played headless from data/: the bot's kicks carry the duck over every
// crate, step and pipe to the goal at any phase of the physics step and with any seed; starting the
// run and never tapping again runs it into the first crate; the basket's rules (an empty basket gives
// no kick, a full one takes no more, a held finger kicks once per interval while food lasts) and the
// data that refuses a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StairsScenario.h"
#include "engine/core/Scene.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/DataFault.h"
#include "framework/characters/Emoji.h"
#include "games/stairs/FoodItem.h"

using StairPoop::ChacraterStatus;

namespace {

struct Level {
    const char* name;
    float winWithin;   // seconds from the start
    float loseWithin;  // never tapping after the start
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const std::vector<Level> LEVELS = {{"PoopJet_1", 12, 3}, {"PoopJet_2", 15, 3}};

class StairsLevel : public ::testing::TestWithParam<Level> {};

TEST_P(StairsLevel, ItsBotKicksTheDuckToTheGoalAtEveryPhaseAndSeed) {
    const Level& level = GetParam();
    for (const auto& [seed, framesBefore] : std::vector<std::pair<uint64_t, int>>{{1, 0}, {9, 1}, {3, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << framesBefore << " frame(s) before");
        StairsScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), StairsScenario::RunState::WIN)
            << "the duck at z " << run.DuckAt().z << ", y " << run.DuckAt().y << ", food " << run.Stock();
        EXPECT_LE(run.FramesToEnd() * StairsScenario::FRAME, level.winWithin)
            << "the duck at z " << run.DuckAt().z << ", y " << run.DuckAt().y << ", food " << run.Stock();
        EXPECT_EQ(run.game->currentStatus, ChacraterStatus::WIN);
    }
}

TEST_P(StairsLevel, StartingAndNeverTappingAgainRunsIntoTheFirstCrate) {
    const Level& level = GetParam();
    StairsScenario run(level.name);
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Stock(), 5) << "the start press drops nothing";
    EXPECT_EQ(run.PlayUntilEnd(level.loseWithin), StairsScenario::RunState::LOSE);
    EXPECT_TRUE(run.Duck()._willEnd);
    EXPECT_EQ(run.Stock(), 5);
    EXPECT_TRUE(run.Duck()._emoji->isAnimation) << "an angry face";
}

INSTANTIATE_TEST_SUITE_P(Levels, StairsLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding with three pieces of food kicks three times, the first at the press and then one every
// interval; then the held finger kicks no more and the face is angry.
TEST(StairsRules, HoldingKicksOncePerIntervalWhileFoodLastsThenNoMore) {
    StairsScenario run("PoopJet_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.Start());
    StairPoop::CharacterItem& duck = run.Duck();
    while (run.Stock() > 3) {
        engine::Destroy(duck.listFoods.back().Get());
        duck.listFoods.pop_back();
    }
    run.Finger().PressScreen(run.Middle());
    std::vector<long> kicks;  // frames from the press on which the stock went down
    int stock = run.Stock();
    for (int frame = 1; frame <= 45; ++frame) {
        run.Frames(1);
        if (run.Stock() < stock) kicks.push_back(frame);
        stock = run.Stock();
    }
    ASSERT_EQ(kicks.size(), 3u);
    EXPECT_EQ(kicks[0], 1) << "the first at the press";
    for (size_t i = 1; i < kicks.size(); ++i) EXPECT_NEAR((kicks[i] - kicks[i - 1]) * StairsScenario::FRAME, 0.2f, 0.02f);
    EXPECT_TRUE(run.game->IsHold());
    EXPECT_TRUE(duck._emoji->isAnimation) << "an angry face for the empty basket";
    EXPECT_FALSE(run.game->HasEnd());
}

// A basket of fifteen takes no more food, and its gauge still shows fifteen.
TEST(StairsRules, AFullBasketTakesNoMoreFood) {
    StairsScenario run("PoopJet_1");
    ASSERT_TRUE(run.Ready());
    StairPoop::CharacterItem& duck = run.Duck();
    engine::Node* extra = nullptr;
    while (run.Stock() < StairPoop::CharacterItem::MAX_FOODS) {
        extra = duck.tfBasket->CreateChild("Food");
        duck.OnAddFood(extra);
    }
    engine::Node* more = run.level->CreateNode("OneTooMany");
    duck.OnAddFood(more);
    EXPECT_EQ(run.Stock(), StairPoop::CharacterItem::MAX_FOODS);
    EXPECT_EQ(more->Parent(), nullptr) << "left where it was";
    run.Seconds(0.2f);
    EXPECT_FLOAT_EQ(duck.objPoopStatus->LocalScale().y, 15);
}

// A piece of food on the course that gives nothing would be a pickup of nothing: the loader refuses it.
TEST(StairsData, FoodThatGivesNothingIsRefusedNamingItsNode) {
    StairsScenario run("PoopJet_1");
    ASSERT_TRUE(run.Ready());
    engine::Node* level = run.NodeAt("Level");
    EXPECT_EQ(engine::FirstDataFault(*level), "");
    run.ComponentAt<StairPoop::FoodItem>("Level/Course/Food1")->listFoods.clear();
    EXPECT_EQ(engine::FirstDataFault(*level),
              "node \"Level/Course/Food1\" (StairPoop.FoodItem): listFoods names no food");
}

}  // namespace
