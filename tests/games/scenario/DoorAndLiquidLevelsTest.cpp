// The pull-the-pin levels of liquids, doors, keys, portals, ropes, the chair and the toilet, played
// headless from data/: each solution wins whatever the phase of the physics step when the level
// begins (the launcher begins a level after other frames, the tests at once), each wrong play loses,
// and the pieces behave in the level as they do alone.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundSystem.h"
#include "engine/anim/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/NodeTemplate.h"
#include "games/pullpin/ChairItem.h"
#include "games/pullpin/ExitDoor.h"
#include "games/pullpin/LockDoorKey.h"
#include "games/pullpin/RopeItem.h"
#include "games/pullpin/Toilet.h"
#include "games/pullpin/water2d/LiquidSpawner.h"
#include "games/scenario/LevelScenario.h"

using PullThePinGame::BotStep;
using PullThePinGame::Character;
using PullThePinGame::Water2D::LiquidSpawner;
using STATE = Character::STATE;

namespace {

// The fields not named here keep BotStep's defaults, so the action is a tap.
BotStep Tap(const char* pin, float waitSeconds = 0) { return {.pin = pin, .waitSeconds = waitSeconds}; }
// The stroke takes 8 frames, not the default 10. Designated initializers must follow the order in
// which BotStep declares its fields, so a new one has to go in its declared place.
BotStep Swipe(glm::vec2 from, glm::vec2 to, float waitSeconds = 0) {
    return {.pin = {}, .action = BotStep::Action::SWIPE, .waitSeconds = waitSeconds, .frames = 8, .from = from, .to = to};
}

// Gives null when the path leads to no node, so callers check the result before reading its
// counts.
LiquidSpawner* SpawnerAt(const LevelScenario& run, const std::string& path) {
    engine::Node* node = run.NodeAt(path);
    return node ? node->GetComponent<LiquidSpawner>() : nullptr;
}

struct Solution {
    const char* level;
    float latestSeconds;  // of the win, from the level's start
};

struct PhasedSolution {
    Solution solution;
    int framesBefore;  // frames the world ran before the level was loaded
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// PhasedSolution. Without it a failing case would be shown as raw bytes.
void PrintTo(const PhasedSolution& p, std::ostream* out) {
    *out << p.solution.level << " after " << p.framesBefore << " frame(s)";
}

class LevelSolutionWins : public ::testing::TestWithParam<PhasedSolution> {};

// The 20 s given to PlayUntilEnd only stops a level that never ends; the real limit is
// latestSeconds, checked against the frame count turned into seconds. The last check also fails a
// win that comes before the bot has started its whole solution, which would mean that some step is
// not needed.
TEST_P(LevelSolutionWins, WhateverThePhaseOfThePhysicsStep) {
    const auto& [solution, framesBefore] = GetParam();
    LevelScenario run(solution.level, 1, framesBefore);
    ASSERT_TRUE(run.Ready());
    PullThePinGame::LevelBot* bot = run.PlaySolution();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(run.PlayUntilEnd(20), LevelScenario::RunState::WIN);
    EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, solution.latestSeconds);
    EXPECT_EQ(bot->StepsStarted(), bot->StepCount());
}

// Repeats each solution with 0, 1 and 2 frames run before its level loads, so the six levels below
// become 18 cases.
std::vector<PhasedSolution> EveryPhase(std::initializer_list<Solution> solutions) {
    std::vector<PhasedSolution> all;
    // A physics step is 0.02 s and a frame 1/60 s: three frames go through every phase.
    for (const Solution& s : solutions)
        for (int frames = 0; frames < 3; ++frames) all.push_back({s, frames});
    return all;
}

INSTANTIATE_TEST_SUITE_P(DoorAndLiquidLevels, LevelSolutionWins,
                         ::testing::ValuesIn(EveryPhase({{"PullPin10", 12.5f},
                                                         {"PullPin11", 6.5f},
                                                         {"PullPin12", 13},
                                                         {"PullPin13", 6},
                                                         {"PullPin14", 3.5f},
                                                         {"PullPin15", 12}})));

// Wrong plays, and what ends them.
struct WrongPlay {
    const char* name;
    const char* level;
    std::vector<BotStep> steps;
    float latestSeconds;  // of the loss, from the level's start
};

void PrintTo(const WrongPlay& play, std::ostream* out) { *out << play.level << ": " << play.name; }

// Each play runs twice, in a fresh scenario after 0 and after 2 earlier frames, and must lose both
// times within its limit.
class LevelWrongPlayLoses : public ::testing::TestWithParam<WrongPlay> {};

TEST_P(LevelWrongPlayLoses, InTime) {
    const WrongPlay& play = GetParam();
    for (int framesBefore : {0, 2}) {
        LevelScenario run(play.level, 1, framesBefore);
        // A level that is not ready ends the whole test here, while a failed check below still
        // lets the second pass run; the printed framesBefore tells which pass failed.
        ASSERT_TRUE(run.Ready());
        run.Play(play.steps);
        EXPECT_EQ(run.PlayUntilEnd(10), LevelScenario::RunState::LOSE) << framesBefore;
        EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, play.latestSeconds) << framesBefore;
    }
}

// Each pair is a horizontal stroke across one rope. The key's rope hangs at x = -1.8, halfway
// between -2.5 and -1.1, so the stroke passes it by 0.7 on both sides.
const glm::vec2 KEY_ROPE_FROM{-2.5f, -0.4f}, KEY_ROPE_TO{-1.1f, -0.4f};
const glm::vec2 HERO_ROPE_FROM{-0.6f, 1.8f}, HERO_ROPE_TO{0.6f, 1.8f};
const glm::vec2 GIRL_ROPE_FROM{0.8f, -0.5f}, GIRL_ROPE_TO{2, -0.5f};

// The order of the steps is part of a case: in PullPin11 the vent before the paper and the paper
// before the vent are two separate losses, each due within 3.5 s.
INSTANTIATE_TEST_SUITE_P(
    DoorAndLiquidLevels, LevelWrongPlayLoses,
    ::testing::Values(
        WrongPlay{"the hero drops into the lava", "PullPin10", {Tap("Pins/HeroFloor", 2)}, 4.5f},
        WrongPlay{"the lava pours onto the girl", "PullPin10", {Tap("Pins/LavaFloor", 2.2f)}, 5},
        WrongPlay{"the door lets the gas out onto the hero", "PullPin11", {Tap("Pins/Door", 1)}, 3},
        WrongPlay{"the paper falls down the open vent", "PullPin11", {Tap("Pins/Vent", 1), Tap("Pins/PaperFloor", 0.8f)},
                  3.5f},
        WrongPlay{"the vent drains the paper with the gas", "PullPin11",
                  {Tap("Pins/PaperFloor", 1), Tap("Pins/Vent", 1)}, 3.5f},
        WrongPlay{"the key falls into the water", "PullPin12", {Swipe(KEY_ROPE_FROM, KEY_ROPE_TO, 1)}, 2},
        WrongPlay{"the key falls through the open tank", "PullPin12",
                  {Tap("Pins/TankFloor", 1), Swipe(KEY_ROPE_FROM, KEY_ROPE_TO, 1)}, 3.5f},
        WrongPlay{"the hero drops onto the spikes", "PullPin13", {Tap("Pins/HeroFloor", 0.5f)}, 2},
        WrongPlay{"the gas falls on the freed girl", "PullPin13",
                  {Tap("Pins/Bridge", 0.5f), Tap("Pins/HeroFloor", 0.3f), Tap("Pins/GasFloor", 0.5f)}, 4},
        WrongPlay{"the hero cannot see the girl and walks into the toilet", "PullPin14",
                  {Swipe(HERO_ROPE_FROM, HERO_ROPE_TO, 0.5f)}, 3},
        WrongPlay{"the girl falls into the lava", "PullPin15", {Swipe(GIRL_ROPE_FROM, GIRL_ROPE_TO, 1)}, 2.5f},
        WrongPlay{"the hero walks into the lava", "PullPin15", {Tap("Pins/Gate", 1)}, 4.5f}));

// The counts are compared twice: all the lava drops must be dead, and the dead water drops must be
// equal in number. A water drop lost in some other way, or one that put out two lava drops, would
// break the second check.
TEST(PullPin10, WaterPutsOutTheLavaInPairs) {
    LevelScenario run("PullPin10");
    ASSERT_TRUE(run.Ready());
    LiquidSpawner* water = SpawnerAt(run, "Liquids/Water");
    LiquidSpawner* lava = SpawnerAt(run, "Liquids/Lava");
    ASSERT_TRUE(water && lava);
    run.Play({Tap("Pins/WaterGate", 2.2f)});
    // Runs a fixed time instead of waiting for an end, because this play must leave the level
    // undecided.
    run.Seconds(8);
    EXPECT_EQ(lava->itemDeadCount, lava->DropCount) << "all the lava is out";
    EXPECT_EQ(water->itemDeadCount, lava->itemDeadCount) << "one water drop for each";
    EXPECT_FALSE(run.game->HasEnd());
}

TEST(PullPin11, TheLastPaperRollLostLosesTheLevelInThatFrame) {
    LevelScenario run("PullPin11");
    ASSERT_TRUE(run.Ready());
    LiquidSpawner* paper = SpawnerAt(run, "Liquids/Paper");
    ASSERT_NE(paper, nullptr);
    run.Play({Tap("Pins/Vent", 1), Tap("Pins/PaperFloor", 0.8f)});
    // Before each frame, while a roll is still left, the level must not have ended. The loop stops
    // right after the frame that loses the last roll and runs no other, so the loss must already
    // be set by then. The 5 s limit keeps a level that loses no paper from looping for ever.
    while (paper->itemDeadCount < paper->DropCount && run.SecondsPlayed() < 5) {
        EXPECT_FALSE(run.game->HasEnd());
        run.Frames(1);
    }
    EXPECT_TRUE(run.game->HasLost());
}

// The loop is shared by count: the spawner and the test each hold one share, which makes 2. The
// count must fall to 1 when the gas is gone and stay at 1 when the spawner's node is destroyed, or
// the test's share would be taken away as well.
TEST(PullPin11, TheGasLoopStopsOnceWhenTheGasIsGoneAndNotAgainWhenItsSpawnerGoes) {
    LevelScenario run("PullPin11");
    ASSERT_TRUE(run.Ready());
    std::string error;
    // The test puts the sound system into the loaded level itself and gives it a frame before
    // asking it for the loop.
    engine::Node* node = engine::Instantiate(run.world, "Sounds/SoundSystem", nullptr, &error);
    ASSERT_NE(node, nullptr) << error;
    SoundSystem* sounds = node->GetComponent<SoundSystem>();
    run.Frames(1);
    sounds->PlaySingleGasAmb();  // something else in the level asks for the gas loop too
    run.Seconds(0.5f);
    EXPECT_EQ(sounds->gasLinkedCount, 2);
    run.Play({Tap("Pins/Vent", 1)});
    run.Seconds(3);
    LiquidSpawner* gas = SpawnerAt(run, "Liquids/Gas");
    // Without this check, a count of 1 below could come from a spawner that still has gas.
    ASSERT_EQ(gas->itemDeadCount, gas->DropCount);
    EXPECT_EQ(sounds->gasLinkedCount, 1) << "the spawner's share stopped";
    // The spawner goes with its node, so gas must not be used from here on; the frames after it
    // give a second stop the chance to show.
    engine::Destroy(gas->GetNode());
    run.Frames(2);
    EXPECT_EQ(sounds->gasLinkedCount, 1) << "and only once";
    ASSERT_TRUE(sounds->gasSource);
    EXPECT_TRUE(sounds->gasSource->IsPlaying()) << "the other asker still hears it";
}

// The two swipes start at the same point and height. The first ends at x = -1.9, 0.1 short of the
// rope, and the second goes on to -1.1 and crosses it.
TEST(PullPin12, ASwipeEndingShortOfTheRopeCutsNothingAndTheCutDropsTheKey) {
    LevelScenario run("PullPin12");
    ASSERT_TRUE(run.Ready());
    auto* rope = run.NodeAt("Level/KeyRope")->GetComponent<PullThePinGame::RopeItem>();
    engine::Node* key = run.NodeAt("Level/Key");
    // Taken before any play, as the height the key must keep after the swipe that misses.
    const float hanging = key->Position().y;
    run.Play({Swipe(KEY_ROPE_FROM, {-1.9f, -0.4f}, 0.5f)});  // the rope hangs at x = -1.8
    run.Seconds(1.5f);
    EXPECT_FALSE(rope->IsRopeCut());
    EXPECT_NEAR(key->Position().y, hanging, 0.01f);
    ASSERT_TRUE(run.game->cutter);
    EXPECT_TRUE(run.game->cutter->GetNode()->ActiveSelf()) << "the finger's trail showed";

    // The floor is tapped twice on purpose: after a single tap the key falls through the open tank
    // and the level is lost, as in the wrong plays above. After the second tap the key must come
    // to rest on that floor.
    run.Play({Tap("Pins/TankFloor"), Tap("Pins/TankFloor", 0.6f), Swipe(KEY_ROPE_FROM, KEY_ROPE_TO, 0.3f)});
    run.Seconds(2.5f);
    EXPECT_TRUE(rope->IsRopeCut());
    // A cut rope must also leave the game's own list of ropes.
    EXPECT_TRUE(run.game->ropesItem.empty());
    EXPECT_LT(key->Position().y, -1.7f) << "on the tank's floor";
    EXPECT_FALSE(run.game->HasEnd());
}

// The flags record a journey in order: cameBack can only be set once collectedBelow is, and that
// needs the key collected while the hero is below y = -1. A win reached without going down for the
// key would fail.
TEST(PullPin12, TheHeroGoesThroughThePortalsForTheKeyAndBackToTheGirl) {
    LevelScenario run("PullPin12");
    ASSERT_TRUE(run.Ready());
    Character* hero = run.CharacterAt("Characters/Zombie");
    auto* key = run.NodeAt("Level/Key")->GetComponent<PullThePinGame::LockDoorKey>();
    run.PlaySolution();
    bool wentDown = false, collectedBelow = false, cameBack = false;
    // At 60 frames a second, 900 frames give the solution 15 s.
    for (int i = 0; i < 900 && !run.game->HasEnd(); ++i) {
        run.Frames(1);
        const float y = hero->GetNode()->Position().y;
        wentDown = wentDown || y < -1;
        collectedBelow = collectedBelow || (key->isCollect && y < -1);
        cameBack = cameBack || (collectedBelow && y > 1);
    }
    EXPECT_TRUE(wentDown && collectedBelow && cameBack);
    EXPECT_EQ(run.game->runState, LevelScenario::RunState::WIN);
}

// The level runs one frame at a time so that it stops on the frame in which the hero enters the
// door. The girl, her rope and the chair are checked at that moment, which shows that she was
// freed before he left and not by the win.
TEST(PullPin13, TheHeroFreesTheGirlOnHisWayOutAndWalksIntoTheExitDoor) {
    LevelScenario run("PullPin13");
    ASSERT_TRUE(run.Ready());
    Character* hero = run.CharacterAt("Characters/Zombie");
    Character* girl = run.CharacterAt("Characters/Chair/Girl");
    auto* chair = run.NodeAt("Characters/Chair")->GetComponent<PullThePinGame::ChairItem>();
    auto* door = run.NodeAt("Level/ExitDoor")->GetComponent<PullThePinGame::ExitDoor>();
    ASSERT_TRUE(hero && girl && chair && door);
    EXPECT_EQ(girl->state, STATE::CHAIR_TIED);
    run.PlaySolution();
    for (int i = 0; i < 400 && hero->state != STATE::EXIT_DOOR; ++i) run.Frames(1);
    // Tells a hero who reached the door from a loop that ran out of its 400 frames.
    ASSERT_EQ(hero->state, STATE::EXIT_DOOR);
    EXPECT_EQ(girl->state, STATE::IDLE) << "freed as he passed under her chair";
    EXPECT_FALSE(chair->rope->ActiveSelf());
    EXPECT_FALSE(chair->chairAnimator->IsInState("Standing"));
    EXPECT_TRUE(door->_doorAnim->IsInState("Opening"));
    run.Seconds(1);
    // The hero's node must have become a child of the door's by now, a second after he entered.
    EXPECT_EQ(hero->GetNode()->Parent(), door->GetNode());
    EXPECT_EQ(run.PlayUntilEnd(2), LevelScenario::RunState::WIN);
    // The win may come while the door is still moving, so both the closing and the closed state
    // are accepted.
    EXPECT_TRUE(door->_doorAnim->IsInState("Closing") || door->_doorAnim->IsInState("Closed"));
}

// The hero starts tied up, and cutting his rope is the only step played. The loop stops on the
// first frame of the flushing, where the toilet must already count as occupied; the loss has to
// follow within 2 s.
TEST(PullPin14, AHeroWhoCannotSeeTheGirlIsFlushedDownTheToilet) {
    LevelScenario run("PullPin14");
    ASSERT_TRUE(run.Ready());
    Character* hero = run.CharacterAt("Characters/Zombie");
    auto* toilet = run.NodeAt("Level/Toilet")->GetComponent<PullThePinGame::Toilet>();
    EXPECT_EQ(hero->state, STATE::TIE_UP);
    run.Play({Swipe(HERO_ROPE_FROM, HERO_ROPE_TO, 0.5f)});
    for (int i = 0; i < 200 && hero->state != STATE::FLUSHING; ++i) run.Frames(1);
    ASSERT_EQ(hero->state, STATE::FLUSHING);
    EXPECT_TRUE(toilet->IsOccupied());
    EXPECT_EQ(run.PlayUntilEnd(2), LevelScenario::RunState::LOSE);
    EXPECT_TRUE(toilet->isHidden);
    // As with the exit door, the end may fall during the animation or after it.
    EXPECT_TRUE(toilet->animator->IsInState("Hiding") || toilet->animator->IsInState("Hidden"));
}

// The same swipe alone drops the girl into the lava, as in the wrong plays above; here the water
// gate is opened first, so she lands alive and the level goes on.
TEST(PullPin15, TheCutLetsTheHangingGirlFallAndLand) {
    LevelScenario run("PullPin15");
    ASSERT_TRUE(run.Ready());
    Character* girl = run.CharacterAt("Characters/Girl");
    EXPECT_EQ(girl->state, STATE::TIE_UP);
    run.Play({Tap("Pins/WaterGate", 1.2f), Swipe(GIRL_ROPE_FROM, GIRL_ROPE_TO, 3)});
    // Leaves on the first frame in which she is no longer tied, so the state read next is the one
    // that directly follows the cut.
    for (int i = 0; i < 400 && girl->state == STATE::TIE_UP; ++i) run.Frames(1);
    EXPECT_EQ(girl->state, STATE::FALL);
    // Once cut loose she must hang under the level's common parent of characters.
    EXPECT_EQ(girl->GetNode()->Parent(), run.game->charactersParent.Get());
    run.Seconds(1.5f);
    EXPECT_EQ(girl->state, STATE::IDLE) << "landed in the water left in the pit";
    EXPECT_LT(girl->GetNode()->Position().y, -4);
    EXPECT_FALSE(run.game->HasEnd());
}

}  // namespace
