// The bird poop levels played headless from data/: the bot's flights and taps land poops on the people
// until the level is won, at any phase of the physics step and with any seed; a level nobody touches
// drops one burst and waits for ever. The bursts, the people's hit points and their run to the nearest
// exit, the score's cap, the flying area's edges, a knocked bystander and the data that refuses a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BirdPoopScenario.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/DataFault.h"
#include "framework/characters/Character.h"
#include "framework/helpers/MovingItemWithPath.h"
#include "games/birdpoop/DropItem.h"

using BirdPoopGame::DroneItem;

namespace {

struct Level {
    const char* name;
    float winWithin;  // seconds from the start
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const std::vector<Level> LEVELS = {{"BirdPoop_1", 12}, {"BirdPoop_2", 14}};

class BirdPoopLevel : public ::testing::TestWithParam<Level> {};

TEST_P(BirdPoopLevel, ItsBotPoopsOnThePeopleUntilItWinsAtEveryPhaseAndSeed) {
    const Level& level = GetParam();
    for (const auto& [seed, framesBefore] : std::vector<std::pair<uint64_t, int>>{{1, 0}, {9, 1}, {3, 2}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << framesBefore << " frame(s) before");
        BirdPoopScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), BirdPoopScenario::RunState::WIN);
        EXPECT_LE(run.FramesToEnd() * BirdPoopScenario::FRAME, level.winWithin);
        EXPECT_EQ(run.game->score, run.game->CompleteScore);
    }
}

// Untouched, the flyer drops one burst of four from the game's first tick, half a second apart, idles
// once and drops no more; the poops land on the ground, score nothing, stay put and go a second later.
TEST_P(BirdPoopLevel, UntouchedOneBurstFallsAndTheLevelWaitsForEver) {
    BirdPoopScenario run(GetParam().name);
    ASSERT_TRUE(run.Ready());
    DroneItem& flyer = run.Flyer();
    std::vector<long> drops;  // frames since the start on which a poop fell
    int dropped = flyer.currentDrop;
    if (dropped > 0) drops.push_back(0);
    engine::Ref<BirdPoopGame::DropItem> first;
    bool settled = false;  // the first poop turned kinematic where it landed
    for (int frame = 1; frame <= 200; ++frame) {
        run.Frames(1);
        if (flyer.currentDrop > dropped) drops.push_back(frame);
        dropped = flyer.currentDrop;
        if (!first) first = run.world.FindComponent<BirdPoopGame::DropItem>();
        if (const BirdPoopGame::DropItem* poop = first.Get(); poop && poop->_rid->IsKinematic()) settled = true;
    }
    EXPECT_TRUE(settled);
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_LE(drops[0], 1) << "the first in the game's first tick";
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_NEAR((drops[i] - drops[i - 1]) * BirdPoopScenario::FRAME, 0.5f, 0.05f);
    EXPECT_TRUE(flyer.isIdle);
    EXPECT_TRUE(flyer.DroneAnim->IsInState("Idle"));
    EXPECT_EQ(run.world.FindComponent<BirdPoopGame::DropItem>(), nullptr) << "every poop gone a second after landing";
    EXPECT_EQ(run.PlayUntilEnd(5), BirdPoopScenario::RunState::RUNNING);
    EXPECT_EQ(flyer.currentDrop, DroneItem::MAXDROP);
    EXPECT_EQ(run.game->score, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, BirdPoopLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// A press in the middle of a burst opens a new one of four; its release idles the flyer's look but the
// burst goes on.
TEST(BirdPoopRules, APressOpensANewBurstAndItsReleaseDoesNotStopIt) {
    BirdPoopScenario run("BirdPoop_1");
    ASSERT_TRUE(run.Ready());
    DroneItem& flyer = run.Flyer();
    run.Seconds(0.6f);
    ASSERT_EQ(flyer.currentDrop, 2);
    run.Finger().TapScreen(run.Middle());
    run.Frames(1);
    EXPECT_LE(flyer.currentDrop, 1) << "a new burst";
    run.Frames(2);
    EXPECT_TRUE(flyer.DroneAnim->IsInState("Idle")) << "released";
    run.Seconds(2);
    EXPECT_EQ(flyer.currentDrop, DroneItem::MAXDROP) << "the burst went on";
}

// Three hit points score three times; the third sends the person, poop on the head, to the nearest
// exit, where it vanishes; a fourth poop scores nothing.
TEST(BirdPoopRules, APersonScoresOncePerHitPointThenRunsToTheNearestExit) {
    BirdPoopScenario run("BirdPoop_1");
    ASSERT_TRUE(run.Ready());
    BirdPoopGame::BirdCharacter& person = run.Person(1);
    engine::Node* node = person.GetNode();
    for (int hit = 1; hit <= 3; ++hit) {
        person.OnScore();
        EXPECT_EQ(run.game->score, hit);
        EXPECT_EQ(person.isDie, hit == 3);
        run.Seconds(0.3f);
    }
    EXPECT_TRUE(person.poopHead->ActiveSelf());
    EXPECT_FALSE(person._movingItem->isMoving);
    EXPECT_EQ(person._char->_status, Characters::CHARSTATUS::RUN);
    person.OnScore();
    EXPECT_EQ(run.game->score, 3) << "nothing more after running off";
    const engine::Node* exit = run.game->GetRunawayTransform(*node);
    ASSERT_NE(exit, nullptr);
    const engine::Ref<engine::Node> ref(node);
    ASSERT_TRUE(run.SecondsUntil(6, [&] { return !ref || ref->IsDestroyRequested(); })) << "gone at the exit";
}

// The nearest exit, the earlier of two as near; one exit is enough; with none a beaten person goes at
// once instead of running toward nothing.
TEST(BirdPoopRules, TheNearestExitIsTheEarlierOfTwoAsNearAndWithoutOneThePersonGoes) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> exits;
        int expected;  // index, -1 for none
    };
    const std::vector<Case> cases = {
        {"the nearer", {{-7, 0, 5}, {5, 0, 5}}, 1},
        {"a tie goes to the earlier", {{-6, 0, 5}, {6, 0, 5}}, 0},
        {"one is enough", {{6, 0, 5}}, 0},
        {"none", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BirdPoopScenario run("BirdPoop_1");
        ASSERT_TRUE(run.Ready());
        BirdPoopGame::BirdCharacter& person = run.Person(1);
        person._movingItem->isMoving = false;
        person.GetNode()->SetPosition({0, 0, 5});
        run.game->ranwaysPosition.clear();
        std::vector<engine::Node*> exits;
        for (const glm::vec3& at : c.exits) {
            exits.push_back(run.level->CreateNode("Exit"));
            exits.back()->SetPosition(at);
            run.game->ranwaysPosition.emplace_back(exits.back());
        }
        EXPECT_EQ(run.game->GetRunawayTransform(*person.GetNode()), c.expected < 0 ? nullptr : exits[c.expected]);
        const engine::Ref<engine::Node> node(person.GetNode());
        for (int hit = 0; hit < 3; ++hit) person.OnScore();
        run.Frames(1);
        EXPECT_EQ(!node || node->IsDestroyRequested(), c.expected < 0);
    }
}

// Scores after the win keep the count at CompleteScore.
TEST(BirdPoopRules, ScoresAfterTheWinKeepTheCountAtItsTarget) {
    BirdPoopScenario run("BirdPoop_1");
    ASSERT_TRUE(run.Ready());
    for (int i = 0; i < run.game->CompleteScore + 2; ++i) run.game->OnScore();
    EXPECT_EQ(run.game->score, run.game->CompleteScore);
    EXPECT_TRUE(run.game->HasWon());
}

// However long it is steered toward a corner, the flyer stays half a unit inside the flying area.
TEST(BirdPoopRules, TheFlyerStaysInsideTheFlyingArea) {
    struct Case {
        glm::vec2 drag;
        glm::vec2 corner;  // of the area, x and z
    };
    for (const Case& c : {Case{{-150, -150}, {-5.5f, 0.5f}}, Case{{150, 150}, {5.5f, 11.5f}}}) {
        SCOPED_TRACE(c.drag.x);
        BirdPoopScenario run("BirdPoop_1");
        ASSERT_TRUE(run.Ready());
        run.Finger().PressScreen(run.Middle()).DragToScreen(run.Middle() + c.drag, 2).Wait(480).Release();
        run.Seconds(8);
        const glm::vec3 at = run.game->tfMoving->Position();
        EXPECT_NEAR(at.x, c.corner.x, 0.05f);
        EXPECT_NEAR(at.z, c.corner.y, 0.05f);
    }
}

// Flying into the bystander on the balcony knocks it over once: its collider goes, so it cannot score
// again.
TEST(BirdPoopRules, FlyingIntoABystanderKnocksItOverOnce) {
    BirdPoopScenario run("BirdPoop_2");
    ASSERT_TRUE(run.Ready());
    auto* bystander = run.ComponentAt<Characters::Character>("Level/Balcony/Bystander");
    ASSERT_NE(bystander, nullptr);
    run.game->tfMoving->SetPosition({3.2f, 2.2f, 2});
    run.game->tfDirection->SetRotation(glm::quatLookAt(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)));
    run.Finger().PressScreen(run.Middle()).Wait(60).Release();
    ASSERT_TRUE(run.SecondsUntil(1.5f, [&] { return bystander->_status == Characters::CHARSTATUS::PAIN; }));
    const int score = run.game->score;
    run.Seconds(1);
    EXPECT_EQ(run.game->score, score) << "once";
    EXPECT_EQ(bystander->GetNode()->GetComponent<engine::Collider3D>(), nullptr);
}

// A flyer without a poop to drop could never score: the loader refuses the level.
TEST(BirdPoopData, AFlyerWithoutAPoopIsRefusedNamingItsNode) {
    BirdPoopScenario run("BirdPoop_1");
    ASSERT_TRUE(run.Ready());
    engine::Node* level = run.NodeAt("Level");
    EXPECT_EQ(engine::FirstDataFault(*level), "");
    run.Flyer().dropTemplate = nullptr;
    EXPECT_EQ(engine::FirstDataFault(*level), "node \"Level/Flyer\" (BirdPoopGame.DroneItem): dropTemplate is not set");
}

}  // namespace
