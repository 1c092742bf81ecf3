// The toilet-roll levels played headless from data/: each level's bot wins whatever the seed and the
// phase of the physics step, a run that is never steered hits an obstacle and loses, and the rules of
// the run (the finger's drift, what the roll rolls into, the leaps between roads, the ribbon) hold on
// the real levels.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RollScenario.h"
#include "games/scenario/MiniGameScenario.h"
#include "games/scenario/TimedLevel.h"
#include "engine/core/Node.h"
#include "engine/path/BezierPath.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Mesh.h"
#include "framework/helpers/CameraShake.h"
#include "framework/helpers/TrailMesh.h"

using RollGame::Game;
using RollGame::GameState;
using RollGame::ToiletPaper;

namespace {

class RollLevel : public ::testing::TestWithParam<TimedLevel> {};

TEST_P(RollLevel, ItsBotWinsAtEveryPhaseOfThePhysicsStepAndWithAnySeed) {
    const TimedLevel& level = GetParam();
    ForEverySeedAndPhase([&](uint64_t seed, int framesBefore) {
        RollScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayLevelBot());
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), RollScenario::RunState::WIN)
            << "seed " << seed << ", " << framesBefore << " frame(s) before; lost at run distance "
            << run.game->currentDis;
        EXPECT_LE(run.SecondsPlayed(), level.winWithin);
        EXPECT_EQ(run.game->currentRoad + 1, static_cast<int>(run.game->roadPath.size())) << "on the last road";
    });
}

TEST_P(RollLevel, ARunNeverSteeredHitsAnObstacleAndLoses) {
    RollScenario run(GetParam().name);
    ASSERT_TRUE(run.Ready());
    run.StartRolling();
    EXPECT_EQ(run.game->state, GameState::MOVING);
    EXPECT_EQ(run.PlayUntilEnd(GetParam().winWithin), RollScenario::RunState::LOSE);
    EXPECT_TRUE(run.game->willLose);
    EXPECT_LT(run.game->currentDis, run.game->distance);
    EXPECT_TRUE(run.Roll()._rid->IsDynamic()) << "knocked off the road";
}

INSTANTIATE_TEST_SUITE_P(Levels, RollLevel, ::testing::Values(TimedLevel{"ToiletRoll_1", 12}, TimedLevel{"ToiletRoll_2", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Held 100 pixels right of its press point, the finger drifts the roll's target 0.08 a frame until the
// edge of the road; lifted, the target stays where it got to.
TEST(RollRules, AFingerHeldAsideKeepsDriftingTheRollUntilTheEdge) {
    RollScenario run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    run.StartRolling();
    run.Finger().PressScreen({540, 600}).DragToScreen({640, 600}, 1);
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.Roll().nextPos.x > 0; }));
    std::vector<float> targets{run.Roll().nextPos.x};
    for (int i = 0; i < 20; ++i) {
        run.Frames(1);
        targets.push_back(run.Roll().nextPos.x);
    }
    for (size_t i = 1; i < targets.size(); ++i)
        EXPECT_NEAR(targets[i], std::min(targets[i - 1] + 0.08f, ToiletPaper::MOVEXDISTANCE), 1e-4f) << "frame " << i;
    EXPECT_FLOAT_EQ(targets.back(), ToiletPaper::MOVEXDISTANCE);
    run.Finger().Release();
    run.Frames(15);
    EXPECT_NEAR(run.Roll().tfMovingX->LocalPosition().x, ToiletPaper::MOVEXDISTANCE, 0.05f) << "the roll follows";
    EXPECT_FALSE(run.game->isHold);
    EXPECT_FLOAT_EQ(run.Roll().nextPos.x, ToiletPaper::MOVEXDISTANCE);
}

// What the roll rolls into is told by the other node's name: paper thickens it (and is taken), poop
// thins it, a ramp throws it up, an obstacle ends the run. The thickness aims within 0.5..3 whatever
// it took.
TEST(RollRules, WhatTheRollRollsIntoIsToldByItsName) {
    struct Case {
        const char* name;
        std::vector<const char*> touched;
        float scaleTarget;
        bool jumping;
        bool lost;
    };
    const Case cases[] = {
        {"two papers", {"Items/Paper", "Items/Paper"}, 2, false, false},
        {"paper past the thickest", std::vector<const char*>(6, "Items/Paper"), ToiletPaper::MAX_SCALE, false, false},
        {"a poop", {"Items/Paper", "Items/Poop"}, 1, false, false},
        {"poop past the thinnest", {"Items/Poop", "Items/Poop"}, ToiletPaper::MIN_SCALE, false, false},
        {"a ramp", {"Items/Jump"}, 1, true, false},
        {"an obstacle", {"Items/ObstacleWall"}, 1, false, true},
    };
    for (const Case& c : cases) {
        RollScenario run("ToiletRoll_2");
        ASSERT_TRUE(run.Ready());
        const size_t papers = run.PapersLeft();
        run.StartRolling();
        for (const char* path : c.touched) {
            engine::Collider3D* other = run.ComponentAt<engine::Collider3D>(path);
            ASSERT_NE(other, nullptr) << c.name;
            run.Roll().OnTriggerEnter3D(*other);
        }
        // The few frames rolled have taken a hair off.
        EXPECT_NEAR(run.Roll().GetScaleRate(), c.scaleTarget, 0.01f) << c.name;
        EXPECT_EQ(run.Roll().isJump, c.jumping) << c.name;
        EXPECT_EQ(run.game->willLose, c.lost) << c.name;
        run.Frames(1);
        const bool tookPaper = c.touched.front() == std::string("Items/Paper");
        EXPECT_EQ(run.PapersLeft(), papers - (tookPaper ? 1 : 0)) << c.name << ": the paper touched is taken";
        EXPECT_EQ(run.PlayUntilEnd(Game::END_DELAY + 0.1f) == RollScenario::RunState::LOSE, c.lost) << c.name;
    }
}

// Landed from a ramp's leap, the roll is back on the road; the leap is over a wall that stops a roll on
// the ground.
TEST(RollRules, ARampThrowsTheRollOverAWall) {
    RollScenario run("ToiletRoll_2");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.PlayLevelBot());
    ASSERT_TRUE(run.SecondsUntil(15, [&] { return run.Roll().isJump; })) << "the ramp";
    const float height = [&] {
        float most = 0;
        while (run.Roll().isJump && !run.game->HasEnd()) {
            run.Frames(1);
            most = std::max(most, run.Roll().tfMovingY->LocalPosition().y);
        }
        return most;
    }();
    EXPECT_NEAR(height, run.Roll().jumpHeight, 0.05f) << "the curve's top times the jump height";
    EXPECT_FLOAT_EQ(run.Roll().tfMovingY->LocalPosition().y, 0) << "landed";
    EXPECT_FALSE(run.game->willLose) << "over the wall";
}

// The keyboard's A lifts the roll as a ramp does: up the jump curve to its top and down again in
// 1 / jumpSpeed seconds, landing with the camera's shake and a money effect. Held, it jumps once.
TEST(RollRules, KeyALiftsTheRollAndItLandsWithAShake) {
    MiniGameScenario<Game> run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    ToiletPaper& roll = *run.game->toiletPaper;
    run.Finger().TapScreen({540, 600});
    run.Frames(3);
    ASSERT_EQ(run.game->state, GameState::MOVING);
    run.input->KeyDown('a');
    run.Frames(1);
    ASSERT_TRUE(roll.isJump);
    int frames = 1;
    float most = 0;
    for (; roll.isJump && frames < 200; ++frames) {
        EXPECT_EQ(run.host->moneyEffects, 0) << "not before it lands";
        run.Frames(1);
        most = std::max(most, roll.tfMovingY->LocalPosition().y);
    }
    EXPECT_NEAR(static_cast<float>(frames) * RollScenario::FRAME, 1 / roll.jumpSpeed, 2 * RollScenario::FRAME);
    EXPECT_NEAR(most, roll.jumpHeight, 0.05f) << "the curve's top times the jump height";
    EXPECT_FLOAT_EQ(roll.tfMovingY->LocalPosition().y, 0) << "landed";
    EXPECT_EQ(run.host->moneyEffects, 1);
    EXPECT_TRUE(run.game->_cameShake->isShaking);
    run.Frames(30);
    EXPECT_FALSE(roll.isJump) << "a key held down jumps once";
    run.input->KeyUp('a');
    EXPECT_FALSE(run.game->willLose);
}

// At the end of a road the roll leaps to the start of the next and rolls on 1.1 s after the leap began;
// past the end of the last road the run is won, never looking for a road after it.
TEST(RollRules, TheRollLeapsFromRoadToRoadAndTheLastRoadsEndWins) {
    RollScenario run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    const float lengths = run.game->roadPath[0]->Length() + run.game->roadPath[1]->Length();
    EXPECT_FLOAT_EQ(run.game->distance, lengths);
    ASSERT_TRUE(run.PlayLevelBot());
    ASSERT_TRUE(run.SecondsUntil(10, [&] { return run.game->state == GameState::JUMP; }));
    EXPECT_EQ(run.game->currentRoad, 1);
    EXPECT_FLOAT_EQ(run.game->currentPathDis, 0);
    const float leapStarted = run.SecondsPlayed();
    ASSERT_TRUE(run.SecondsUntil(2, [&] { return run.game->state == GameState::MOVING; }));
    EXPECT_NEAR(run.SecondsPlayed() - leapStarted, Game::JUMP_SETTLE, 2 * RollScenario::FRAME);
    const glm::vec3 start = run.game->roadPath[1]->PointAtDistance(0, engine::EndOfPathInstruction::STOP);
    EXPECT_LT(glm::distance(run.Roll().GetNode()->Position(), start), 0.2f) << "at the next road's start";
    EXPECT_EQ(run.PlayUntilEnd(10), RollScenario::RunState::WIN);
    EXPECT_EQ(run.game->currentRoad, 1);
    EXPECT_FALSE(run.game->isStartMove) << "cleared at the end";
}

// An obstacle touched once the run is over does not lose it, though the roll is still knocked.
TEST(RollRules, AnObstacleAfterTheRunIsOverDoesNotLose) {
    RollScenario run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.PlayLevelBot());
    ASSERT_EQ(run.PlayUntilEnd(15), RollScenario::RunState::WIN);
    run.Roll().OnTriggerEnter3D(*run.ComponentAt<engine::Collider3D>("Items/Obstacle"));
    run.Seconds(1);
    EXPECT_EQ(run.game->runState, RollScenario::RunState::WIN);
    EXPECT_TRUE(run.Roll()._rid->IsDynamic());
}

TEST(RollRules, ALevelCannotPlayWithoutItsRoadsOrRoll) {
    struct Case {
        const char* name;
        void (*spoil)(Game&);
        const char* fault;
    };
    const Case cases[] = {
        {"no road", [](Game& g) { g.roadPath.clear(); }, "roadPath: the level has no road"},
        {"a road not set", [](Game& g) { g.roadPath[1] = nullptr; }, "roadPath[1] is not set"},
        {"no roll", [](Game& g) { g.toiletPaper = nullptr; }, "toiletPaper: the level has no roll"},
    };
    RollScenario run("ToiletRoll_1");
    ASSERT_TRUE(run.Ready());
    EXPECT_EQ(run.game->DataFault(), "");
    for (const Case& c : cases) {
        Game spoilt;
        spoilt.roadPath = run.game->roadPath;
        spoilt.toiletPaper = run.game->toiletPaper;
        spoilt.tfItem = run.game->tfItem;
        c.spoil(spoilt);
        EXPECT_EQ(spoilt.DataFault(), c.fault) << c.name;
    }
}

// The ribbon keeps its length however far the roll goes: one cross-section every dtal of travel, the
// oldest dropped beyond maxLength, each joined to the next by the eight triangles of a closed tube, the
// newest where the roll's cross-section nodes are.
TEST(Ribbon, KeepsItsLengthAndJoinsEachCrossSectionToTheNext) {
    RollScenario run("ToiletRoll_2");
    ASSERT_TRUE(run.Ready());
    auto* ribbon = run.ComponentAt<Helpers::TrailMesh>("Ribbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->SectionCount(), 1u);
    ASSERT_TRUE(run.PlayLevelBot());
    run.Seconds(4);  // 30 units or so: past the ribbon's length
    ASSERT_FALSE(run.game->HasEnd());
    // Every cross-section a step of the roll's travel from the one before; the travel laid stops just
    // past maxLength and the count of cross-sections stays as it is from then on.
    EXPECT_GT(ribbon->currentLength, ribbon->maxLength);
    EXPECT_LT(ribbon->currentLength, ribbon->maxLength + 0.5f);
    const size_t before = ribbon->SectionCount();
    run.Seconds(1);
    ASSERT_FALSE(run.game->HasEnd());
    const size_t sections = ribbon->SectionCount();
    EXPECT_NEAR(static_cast<float>(sections), static_cast<float>(before), 2) << "no longer for a longer run";
    for (size_t i = 1; i < sections; ++i)
        EXPECT_GE(glm::distance(ribbon->Points()[4 * i], ribbon->Points()[4 * (i - 1)]), ribbon->dtal * 0.5f)
            << "cross-section " << i;

    const engine::Mesh& mesh = *ribbon->GetMesh();
    ASSERT_EQ(mesh.vertices.size(), ribbon->Points().size());
    ASSERT_EQ(mesh.indices.size(), 24 * (sections - 1));
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const size_t section = i / 24;
        ASSERT_GE(mesh.indices[i], 4 * section) << "triangle index " << i;
        ASSERT_LT(mesh.indices[i], 4 * section + 8) << "triangle index " << i;
    }
    const glm::vec3 origin = ribbon->GetNode()->Position();
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        ASSERT_LT(glm::distance(mesh.vertices[i].position + origin, ribbon->Points()[i]), 1e-4f);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_LT(glm::distance(ribbon->Points()[4 * (sections - 1) + k], ribbon->childPoints[k]->Position()),
                  2 * run.game->movingSpeed * RollScenario::FRAME + ribbon->dtal)
            << "the newest cross-section is at most a step of travel behind the roll";
}

}  // namespace
