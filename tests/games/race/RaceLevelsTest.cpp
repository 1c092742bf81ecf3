// The race levels played headless from data/: each level's bot wins whatever the seed and the phase of
// the physics step, a player who never touches is beaten by a computer runner, and the rules of the race
// (the drag's height control, the slowdown, the finish that pays, the race's gravity) hold on the real
// levels.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "framework/characters/Emoji.h"
#include "games/race/AutoRoadItem.h"
#include "games/race/Game.h"
#include "games/scenario/ScenarioWorld.h"
#include "games/scenario/TimedLevel.h"

using RaceGame::AutoRoadItem;

namespace {

class RaceScenario : public ScenarioWorld<RaceGame::Game> {
public:
    explicit RaceScenario(const std::string& levelName, uint64_t seed = 1, int framesBefore = 0)
        : ScenarioWorld(levelName, seed, framesBefore) {}

    AutoRoadItem& Runner() const { return *game->roadItem; }
};

class RaceLevel : public ::testing::TestWithParam<TimedLevel> {};

TEST_P(RaceLevel, ItsBotWinsAtEveryPhaseOfThePhysicsStepAndWithAnySeed) {
    ForEverySeedAndPhase([&](uint64_t seed, int framesBefore) {
        RaceScenario run(GetParam().name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayLevelBot());
        EXPECT_EQ(run.PlayUntilEnd(GetParam().winWithin + 10), RaceScenario::RunState::WIN)
            << "seed " << seed << ", " << framesBefore << " frame(s) before";
        EXPECT_LE(run.SecondsPlayed(), GetParam().winWithin);
        EXPECT_NEAR(run.game->Progress(), 1, 0.05f) << "the bar is full at the finish";
    });
}

TEST_P(RaceLevel, APlayerWhoNeverTouchesIsBeatenByAComputerRunner) {
    RaceScenario run(GetParam().name);
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(run.PlayUntilEnd(GetParam().winWithin + 10), RaceScenario::RunState::LOSE);
    EXPECT_LT(run.Runner().GetNode()->Position().z, run.game->tfWin->Position().z) << "the player is behind";
    EXPECT_GT(run.game->Progress(), 0.5f) << "yet ran on by itself";
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceLevel, ::testing::Values(TimedLevel{"Race_1", 12}, TimedLevel{"Race_2", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drags move the height target by 5 per world unit within 0..4. The first press measures its first drag
// from the press; after a release, a new press's first drag only records where the finger is.
TEST(RaceRules, DragsRaiseAndLowerTheRunnerWithinItsRange) {
    struct Event {
        enum Kind { DOWN, DRAG, UP } kind;
        float y;  // world y of the finger
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        float target;
    };
    const Case cases[] = {
        {"up 0.2 from the first press", {{Event::DOWN, 1}, {Event::DRAG, 1.2f}}, 1},
        {"up past the top", {{Event::DOWN, 1}, {Event::DRAG, 3}}, AutoRoadItem::MOVEXDISTANCE},
        {"down past the ground", {{Event::DOWN, 1}, {Event::DRAG, 1.4f}, {Event::DRAG, 0}}, 0},
        {"a new press's first drag only records",
         {{Event::DOWN, 1}, {Event::DRAG, 1.2f}, {Event::UP, 1.2f}, {Event::DOWN, 2}, {Event::DRAG, 2.2f},
          {Event::DRAG, 2.3f}},
         1.5f},
    };
    for (const Case& c : cases) {
        RaceScenario run("Race_1");
        ASSERT_TRUE(run.Ready());
        for (const Event& e : c.events) {
            engine::PointerEventData event;
            event.pressWorldPosition = event.worldPosition = {0, e.y, 8};
            if (e.kind == Event::DOWN) run.game->OnPointerDown(&event);
            else if (e.kind == Event::DRAG) run.game->OnPointerDrag(&event);
            else run.game->OnPointerUpOrExit(&event);
        }
        EXPECT_NEAR(run.Runner().nextPos.y, c.target, 1e-4f) << c.name;
    }
}

// Slowed, a runner runs a unit a second until more than a second of slowed time has passed; a second
// obstacle during the slowdown does not lengthen it.
TEST(RaceRules, AnObstacleSlowsARunnerForASecondThatASecondObstacleDoesNotLengthen) {
    RaceScenario run("Race_1");
    ASSERT_TRUE(run.Ready());
    AutoRoadItem& runner = run.Runner();
    run.Frames(1);
    runner.OnSpeedDown();
    const float z0 = runner.GetNode()->Position().z;
    run.Seconds(0.5f);
    runner.OnSpeedDown();
    run.Seconds(0.5f);
    EXPECT_NEAR(runner.GetNode()->Position().z - z0, 1, 0.1f) << "a unit a second";
    run.Frames(3);
    EXPECT_FALSE(runner.isSpeedDown) << "over a little after a second";
    const float z1 = runner.GetNode()->Position().z;
    run.Seconds(1);
    EXPECT_NEAR(runner.GetNode()->Position().z - z1, AutoRoadItem::runningSpeed, 0.1f);
}

// Every runner carries its own mood bubble; the player's, run into an obstacle, pops up with an angry
// face.
TEST(RaceRules, EachRunnerHasItsBubbleAndAnObstacleMakesItAngry) {
    RaceScenario run("Race_2");
    ASSERT_TRUE(run.Ready());
    const engine::Node* runners = run.NodeAt("Runners");
    std::set<const Characters::Emoji*> bubbles;
    for (size_t i = 0; i < runners->ChildCount(); ++i) {
        const auto* runner = runners->Child(i)->GetComponent<AutoRoadItem>();
        ASSERT_NE(runner, nullptr);
        bubbles.insert(runner->_emoji.Get());
    }
    EXPECT_EQ(bubbles.size(), runners->ChildCount());
    EXPECT_FALSE(bubbles.contains(nullptr));

    Characters::Emoji& bubble = *run.Runner()._emoji;
    EXPECT_FALSE(bubble.isAnimation);
    ASSERT_TRUE(run.SecondsUntil(10, [&] { return run.Runner().isSpeedDown; })) << "never steered, it runs into one";
    EXPECT_TRUE(bubble.isAnimation);
    std::set<std::string> angry;
    for (const auto& face : bubble._listAngry) angry.insert(face->Path());
    for (auto status : {Characters::EMOJISTATUS::ANGRY, Characters::EMOJISTATUS::SICK, Characters::EMOJISTATUS::SCARE})
        angry.insert(bubble._listEmoji.at(static_cast<size_t>(status))->Path());
    const engine::Sprite* shown = bubble._sprireRender->sprite.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(angry.contains(shown->Path())) << shown->Path();
}

// A trigger whose name holds both "win" and "money" is the finish and a pickup at once.
TEST(RaceRules, AFinishThatCarriesMoneyPaysAndEndsTheRace) {
    RaceScenario run("Race_1");
    ASSERT_TRUE(run.Ready());
    engine::Node* both = run.level->CreateNode("WinMoney");
    both->SetPosition(run.Runner().GetNode()->Position() + glm::vec3(0, 0, 3));
    both->AddComponent<engine::BoxCollider3D>()->SetTrigger(true);
    EXPECT_EQ(run.PlayUntilEnd(1), RaceScenario::RunState::WIN) << "the player's runner through it";
    run.Frames(1);
    EXPECT_EQ(run.level->FindNode("WinMoney"), nullptr) << "the pickup is taken";
}

TEST(RaceRules, TheRacesGravityIsGivenBackWhenTheLevelGoes) {
    RaceScenario run("Race_1");
    ASSERT_TRUE(run.Ready());
    engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(run.world);
    EXPECT_EQ(physics.Gravity(), RaceGame::Game::newGravity);
    const glm::vec3 before = run.game->currentGravity;
    EXPECT_NE(before, RaceGame::Game::newGravity);
    run.world.UnloadScene(run.level);
    run.world.Tick(RaceScenario::FRAME);  // not Frames: the game is gone
    EXPECT_EQ(physics.Gravity(), before);
}

}  // namespace
