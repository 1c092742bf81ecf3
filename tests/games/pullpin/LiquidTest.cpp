// Liquid drops and their spawner: one drop a frame once the level runs, drops of two kinds burning in
// pairs, gas passing through, spills into dead zones, and the lost count that loses a heap of paper.
#include <gtest/gtest.h>

#include <set>

#include "PullPinLevel.h"
#include "audio/HapticFeedback.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/water2d/LiquidSpawner.h"
#include "support/CapturedLog.h"

using PullThePinGame::Water2D::DROP_TYPE;
using PullThePinGame::Water2D::DropItem;
using PullThePinGame::Water2D::LiquidSpawner;

namespace {

// Builds a spawner from a bare node. Call it before Begin, since pouring starts with the level;
// isCheckWaterOut and spawnWidth are left for the test to set.
LiquidSpawner* AddSpawner(PullPinLevel& level, glm::vec2 at, const char* dropTemplate, DROP_TYPE type, int count) {
    engine::Node* node = level.scene->CreateNode("Spawner");
    node->SetPosition({at, 0});
    auto* spawner = node->AddComponent<LiquidSpawner>();
    spawner->dropTemplate = level.Template(dropTemplate);
    spawner->dropType = type;
    spawner->DropCount = count;
    return spawner;
}

// Counts how often the drop reports itself lost.
struct LostCounter {
    int count = 0;
    void Watch(DropItem* drop) {
        drop->itemDeadEvent = [this] { ++count; };
    }
};

TEST(LiquidSpawnerTest, PoursOneDropAFrameOnlyOnceTheLevelHasBegun) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {10, 1});
    LiquidSpawner* spawner = AddSpawner(level, {0, 2}, "pullpin/WaterDrop", DROP_TYPE::WATER, 5);
    spawner->isCheckWaterOut = false;
    spawner->spawnWidth = 1;
    level.Step(3);
    EXPECT_EQ(spawner->GetNode()->ChildCount(), 0u) << "nothing before the level begins";

    level.Begin();
    // Seven frames for five drops: the count rises by one a frame up to 5 and must then stay
    // there, hence the min.
    for (int frame = 1; frame <= 7; ++frame) {
        level.Step();
        EXPECT_EQ(spawner->spawnedCount, std::min(frame, 5)) << "frame " << frame;
    }
    ASSERT_EQ(spawner->GetNode()->ChildCount(), 5u);
    std::set<float> xs;
    for (size_t i = 0; i < spawner->GetNode()->ChildCount(); ++i) {
        auto* drop = spawner->GetNode()->Child(i)->GetComponent<DropItem>();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->game.Get(), level.game) << "registered with the level";
        EXPECT_FALSE(drop->isCheckWaterOut) << "the spawner's setting";
        // A set keeps equal values once, so five entries at the end mean five different offsets.
        // With a spawnWidth of 1, each must lie within half of that on either side of the spawner.
        xs.insert(spawner->SpawnOffset(static_cast<int>(i)));
        EXPECT_LE(std::abs(spawner->SpawnOffset(static_cast<int>(i))), 0.5f);
    }
    EXPECT_EQ(xs.size(), 5u) << "each drop lands in a place of its own";
}

TEST(DropItemTest, WaterAndLavaBurnOneForOneWithSmokeAndALightPulse) {
    // Separate counters tell which side of the reaction lost how many drops.
    LostCounter lava, water;
    PullPinLevel level;
    level.game->smokeFXTemplate = level.Template("pullpin/HitFX");
    level.Ground({0, -0.5f}, {10, 1});
    // Two lava drops side by side; a water drop falls onto both of them in the same step.
    for (float x : {-0.1f, 0.1f}) lava.Watch(level.Drop(DROP_TYPE::LAVA, {x, 0.1f}));
    water.Watch(level.Drop(DROP_TYPE::WATER, {0, 1.5f}));
    level.Begin();
    level.StepSeconds(1);

    EXPECT_EQ(water.count, 1);
    EXPECT_EQ(lava.count, 1) << "one water drop puts out one lava drop";
    ASSERT_TRUE(level.game->smokeFXPool);
    // One burned pair makes two light pulses. A second pair, or a lava drop burned twice, would
    // raise the number.
    EXPECT_EQ(HapticFeedback::Of(level.world).RequestCount(UIFeedbackType::ImpactLight), 2);
    // A burned drop leaves the level's list later than it reports itself lost, so one more step is
    // needed. Of three drops, one lava drop then remains.
    level.Step();
    EXPECT_EQ(level.game->gameItems.size(), 1u) << "the burned pair has left the level";
}

TEST(DropItemTest, GasDriftsThroughWaterAndPaperAndBurnsNothing) {
    // One counter watches all four drops, since no loss of either the gas or what it passes
    // through is allowed.
    LostCounter lost;
    PullPinLevel level;
    level.Ground({0, -0.5f}, {10, 1});
    lost.Watch(level.Drop(DROP_TYPE::WATER, {-1, 0.1f}));
    lost.Watch(level.Drop(DROP_TYPE::PAPER, {1, 0.15f}, 0.15f));
    DropItem* overWater = level.Drop(DROP_TYPE::GAS, {-1, 1});
    DropItem* overPaper = level.Drop(DROP_TYPE::GAS, {1, 1});
    lost.Watch(overWater);
    lost.Watch(overPaper);
    level.Begin();
    level.StepSeconds(1.5f);
    EXPECT_EQ(lost.count, 0);
    // The water rests around height 0.1. Gas that had come to rest on top of it would stay higher,
    // so a height below 0.15 means it went through.
    EXPECT_LT(overWater->GetNode()->Position().y, 0.15f) << "down through the water to the ground";
    EXPECT_LT(overPaper->GetNode()->Position().y, 0.15f);
}

struct SpillCase {
    const char* name;
    DROP_TYPE type;
    bool isCheckWaterOut;
    bool autoCheckLose;
    bool countdown;  // the spill starts the lose countdown
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, in place of
// the struct's raw bytes.
void PrintTo(const SpillCase& c, std::ostream* out) { *out << c.name; }

class DropSpillTest : public testing::TestWithParam<SpillCase> {};

TEST_P(DropSpillTest, ADropReachingADeadZoneIsLostOnceAndOnlyCheckedWaterStartsTheCountdown) {
    const SpillCase& c = GetParam();
    LostCounter lost;
    PullPinLevel level;
    level.game->autoCheckLose = c.autoCheckLose;
    // Two dead zones lie on top of each other: the drop enters both in one step and is lost once.
    level.DeadZone({0, -1}, {4, 1});
    level.DeadZone({0, -1}, {4, 1});
    DropItem* drop = level.Drop(c.type, {0, 0.5f});
    drop->isCheckWaterOut = c.isCheckWaterOut;
    // The level destroys the spilled drop, so its end can be checked through the reference but not
    // through the pointer.
    const engine::Ref<DropItem> ref(drop);
    lost.Watch(drop);
    level.Begin();
    level.StepSeconds(1);
    EXPECT_EQ(lost.count, 1);
    // After one second the spill has been noticed but the level is not yet decided. The two
    // further seconds below let the countdown run out.
    EXPECT_EQ(level.game->isWillLose, c.countdown);
    EXPECT_FALSE(ref) << "collected by the level and destroyed";
    level.StepSeconds(2);
    EXPECT_EQ(level.game->HasLost(), c.countdown);
}

// The first row is the one that loses. Each of the others changes a single field of it, the drop's
// flag, its type or the level's setting, and that alone must stop the countdown.
INSTANTIATE_TEST_SUITE_P(
    Spills, DropSpillTest,
    testing::Values(SpillCase{"checked water", DROP_TYPE::WATER, true, true, true},
                    SpillCase{"unchecked water", DROP_TYPE::WATER, false, true, false},
                    SpillCase{"lava", DROP_TYPE::LAVA, true, true, false},
                    SpillCase{"checked water, no countdown in the level", DROP_TYPE::WATER, true, false, false}),
    [](const testing::TestParamInfo<SpillCase>& info) { return std::to_string(info.index); });

struct HeapCase {
    const char* name;
    const char* dropTemplate;
    DROP_TYPE type;
    bool loses;
};

void PrintTo(const HeapCase& c, std::ostream* out) { *out << c.name; }

class LostHeapTest : public testing::TestWithParam<HeapCase> {};

TEST_P(LostHeapTest, LosingEveryPaperRollLosesAtOnceLosingEveryWaterDropDoesNot) {
    const HeapCase& c = GetParam();
    PullPinLevel level;
    level.DeadZone({0, -1}, {4, 1});
    LiquidSpawner* spawner = AddSpawner(level, {0, 0.5f}, c.dropTemplate, c.type, 3);
    // This rules out the countdown that checked water starts, so that a loss can come from the
    // spawner's count alone.
    spawner->isCheckWaterOut = false;
    level.Begin();
    long lastLost = -1;
    // For paper the loop ends in the step that loses the level. Water never ends it, so that case
    // runs all 120 steps and gives a late loss time to show.
    for (int i = 0; i < 120 && !level.game->HasEnd(); ++i) {
        const int before = spawner->itemDeadCount;
        level.Step();
        // The frame is noted once, in the step that takes the count from below 3 to 3. The start
        // value of -1 matches no frame, so a count that never got there could not pass the
        // comparison below.
        if (spawner->itemDeadCount == 3 && before < 3) lastLost = level.world.GetTime().frameCount;
    }
    ASSERT_EQ(spawner->itemDeadCount, 3);
    EXPECT_EQ(level.game->HasLost(), c.loses);
    if (c.loses) {
        EXPECT_EQ(level.world.GetTime().frameCount, lastLost) << "in the frame the last one went";
    }
}

INSTANTIATE_TEST_SUITE_P(Heaps, LostHeapTest,
                         testing::Values(HeapCase{"paper", "pullpin/PaperRoll", DROP_TYPE::PAPER, true},
                                         HeapCase{"water", "pullpin/WaterDrop", DROP_TYPE::WATER, false}),
                         [](const testing::TestParamInfo<HeapCase>& info) { return std::string(info.param.name); });

TEST(LiquidSpawnerTest, ATemplateWithoutADropIsReportedByNameAndPoursNothing) {
    PullPinLevel level;
    LiquidSpawner* spawner = AddSpawner(level, {0, 0}, "pullpin/NoTrail", DROP_TYPE::WATER, 3);
    // The capture has to exist before Begin, as the message may come as soon as the level starts.
    CapturedLog log;
    level.Begin();
    level.Step(5);
    EXPECT_EQ(spawner->spawnedCount, 0);
    EXPECT_EQ(spawner->GetNode()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("dropTemplate \"pullpin/NoTrail\" has no DropItem at its root"));
}

}  // namespace
