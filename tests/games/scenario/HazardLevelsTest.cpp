// The hazard and villain levels played headless from data/: their solutions win, the same way twice;
// a wrong order loses; and the pieces they rely on behave in the level as they do alone.
#include <ostream>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioPlayer.h"
#include "engine/render/LineRenderer.h"
#include "games/pullpin/hazards/LaserDuck.h"
#include "games/pullpin/hazards/RollingRock.h"
#include "games/pullpin/villains/BadBoySpawner.h"
#include "games/scenario/LevelScenario.h"

using PullThePinGame::BotStep;
using PullThePinGame::Character;

namespace {

struct LevelCase {
    const char* level;
    float maxSeconds;  // to the win
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.level; }

class HazardSolutionWins : public testing::TestWithParam<LevelCase> {};

// The level is played twice from the start in separate scenarios, and each pass writes its final
// frame into its own slot through the reference. Equal frames show that nothing carried over from
// the first run, or varying between runs, changes the play. The failing asserts return from the
// test, so the two starting values of -1 are never compared with each other.
TEST_P(HazardSolutionWins, EveryStepPlayedAndTheSameFrameOnEveryRun) {
    long frames[2] = {-1, -1};
    for (long& end : frames) {
        LevelScenario run(GetParam().level);
        ASSERT_TRUE(run.Ready());
        PullThePinGame::LevelBot* bot = run.PlaySolution();
        ASSERT_NE(bot, nullptr);
        // The 2 s on top let a late win still be seen as a win, so that only the time check fails:
        // PullPin04 may run for 6.5 s but must win by 4.5 s.
        EXPECT_EQ(run.PlayUntilEnd(GetParam().maxSeconds + 2), LevelScenario::RunState::WIN);
        EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, GetParam().maxSeconds);
        EXPECT_EQ(bot->StepsStarted(), bot->StepCount());
        end = run.FramesToEnd();
    }
    EXPECT_EQ(frames[0], frames[1]);
}

INSTANTIATE_TEST_SUITE_P(HazardLevels, HazardSolutionWins,
                         testing::Values(LevelCase{"PullPin04", 4.5f}, LevelCase{"PullPin05", 4.5f},
                                         LevelCase{"PullPin06", 7}, LevelCase{"PullPin07", 5},
                                         LevelCase{"PullPin08", 8.5f}, LevelCase{"PullPin09", 4}));

BotStep Tap(const char* pin, float waitSeconds) { return {.pin = pin, .waitSeconds = waitSeconds}; }

// The level's pins in a wrong order, and when the loss comes (seconds from the level's start).
struct WrongOrder {
    const char* level;
    const char* why;
    std::vector<BotStep> steps;
    // The loss has to fall between these two, both counted from the level's start. A loss before
    // earliest would mean that something other than the expected cause ended the level.
    float earliest, latest;
};

void PrintTo(const WrongOrder& c, std::ostream* out) { *out << c.level << ": " << c.why; }

class HazardWrongOrderLoses : public testing::TestWithParam<WrongOrder> {};

TEST_P(HazardWrongOrderLoses, InItsTimeWindow) {
    LevelScenario run(GetParam().level);
    ASSERT_TRUE(run.Ready());
    run.Play(GetParam().steps);
    EXPECT_EQ(run.PlayUntilEnd(10), LevelScenario::RunState::LOSE);
    EXPECT_GE(run.FramesToEnd() * LevelScenario::FRAME, GetParam().earliest);
    EXPECT_LE(run.FramesToEnd() * LevelScenario::FRAME, GetParam().latest);
}

// The windows are about a second wide: in PullPin09 the fire must lose the level no sooner than
// 0.9 s and no later than 1.7 s.
INSTANTIATE_TEST_SUITE_P(
    HazardLevels, HazardWrongOrderLoses,
    testing::Values(
        WrongOrder{"PullPin04", "the hero falls through the beam", {Tap("Pins/HeroFloor", 0.5f)}, 2.0f, 2.8f},
        WrongOrder{"PullPin05", "the gun is still loaded when the hero lands",
                   {Tap("Pins/BombShelf", 0.3f), Tap("Pins/HeroFloor", 0.6f)}, 3.2f, 4.2f},
        WrongOrder{"PullPin06", "the bridge is down before the rock comes: it flies on to the girl",
                   {Tap("Pins/AnvilShelf", 0.3f), Tap("Pins/RockShelf", 1.0f)}, 2.6f, 3.5f},
        WrongOrder{"PullPin07", "the football player sees the hero land", {Tap("Pins/HeroFloor", 0.3f)}, 2.7f, 3.6f},
        WrongOrder{"PullPin08", "the gate opens while the soldier lives",
                   {Tap("Pins/Gate", 0.3f), Tap("Pins/BearFloor", 0.3f)}, 3.3f, 4.3f},
        WrongOrder{"PullPin09", "fire reaches the toilet", {Tap("Pins/FireShelf", 0.3f)}, 0.9f, 1.7f}));

// The seed decides which villain appears. Seeds 1 to 8 are each played to a win, and the names met
// are gathered in a set, where repeats count once.
TEST(PullPin09, WhicheverVillainIsSpawnedTheSolutionWins) {
    std::set<std::string> spawned;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        LevelScenario run("PullPin09", seed);
        ASSERT_TRUE(run.Ready());
        const auto* spawner = run.NodeAt("Characters/Spawner")->GetComponent<PullThePinGame::BadBoySpawner>();
        ASSERT_TRUE(spawner && spawner->badBoy);
        spawned.insert(spawner->badBoy->GetNode()->Name());
        run.PlaySolution();
        EXPECT_EQ(run.PlayUntilEnd(6), LevelScenario::RunState::WIN) << spawner->badBoy->GetNode()->Name();
    }
    // The set must hold exactly these three names, so the test also fails if the eight seeds no
    // longer bring out each of them, or bring out another.
    EXPECT_EQ(spawned, (std::set<std::string>{"BullyGuy", "MadScientist", "TopHatGuy"}));
}

// The line's points show the path of the beam: two for a straight beam, three once the mirror
// bends it, with the bend in the middle.
TEST(PullPin04, TheMirrorBendsTheBeamDownOntoThePrisoner) {
    LevelScenario run("PullPin04");
    ASSERT_TRUE(run.Ready());
    const auto* duck = run.NodeAt("Level/Duck")->GetComponent<PullThePinGame::LaserDuck>();
    Character* prisoner = run.CharacterAt("Characters/Prisoner");
    // The beam is read only after some frames have run, both here and after the drag.
    run.Frames(2);
    ASSERT_EQ(duck->rayLine->positions.size(), 2u) << "straight across, over everyone's head";
    run.Play({{.pin = "Level/Mirror", .action = BotStep::Action::DRAG, .distance = 1.2f}});
    run.Seconds(0.3f);
    const std::vector<glm::vec3>& beam = duck->rayLine->positions;
    ASSERT_EQ(beam.size(), 3u);
    // Equal x at the bend and at the end means that the last part is vertical.
    EXPECT_NEAR(beam[2].x, beam[1].x, 1e-3f) << "straight down from the mirror";
    EXPECT_NEAR(beam[2].y, -4, 0.01f) << "through the prisoner, onto the ground";
    EXPECT_EQ(prisoner->state, Character::STATE::DEAD);
}

// The rock and its sound are held by Ref because the rock leaves the level during the test. A Ref
// turns false when its object is gone, where a plain pointer would be left dangling.
TEST(PullPin06, TheSpringPadKicksTheRockOverToThePitWhereItLeavesTheLevelStillRumbling) {
    LevelScenario run("PullPin06");
    ASSERT_TRUE(run.Ready());
    const engine::Ref<PullThePinGame::RollingRock> rock(run.NodeAt("Level/Rock")->GetComponent<PullThePinGame::RollingRock>());
    // Fetched while the rock still exists, as it cannot be reached through the rock afterwards.
    const engine::Ref<engine::AudioPlayer> rumble(rock->rollingAmb);
    EXPECT_FALSE(rumble->IsPlaying()) << "a rock at rest makes no sound";
    run.Play({{.pin = "Pins/RockShelf"}});
    // Starts well above 0, so only a real position of the rock can bring it under the limit
    // checked below.
    float leftmost = 10;
    bool heard = false;
    for (int i = 0; i < 240 && rock; ++i) {
        run.Frames(1);
        // The rock may go during the frame just run, so it is tested again before its position is
        // read.
        if (!rock) break;
        leftmost = std::min(leftmost, rock->GetNode()->Position().x);
        heard = heard || rumble->IsPlaying();
    }
    EXPECT_TRUE(heard);
    EXPECT_FALSE(rock) << "into the pit and out of the level";
    EXPECT_LT(leftmost, 0) << "over the hero's landing place";
    // The sound may be gone together with the rock, so the Ref is tested before it is asked
    // whether it plays.
    EXPECT_FALSE(rumble && rumble->IsPlaying());
    EXPECT_FALSE(run.game->HasEnd());
}

}  // namespace
