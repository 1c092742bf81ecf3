// The fill-up levels played headless from data/: the bot fills every box by holding alone, at any phase
// of the physics step and with any seed; a finger held down the whole time spills foam on the belt
// until the lives run out, also once the first box has been closed and its pieces are handed out
// again; the level's HUD and the world's gravity follow the play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FillUpScenario.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/ui/Image.h"
#include "games/fillup/Foam.h"
#include "games/fillup/HUD.h"
#include "games/fillup/Spawner.h"

using FillUpGame::Box;
using FillUpGame::Game;

namespace {

struct Level {
    const char* name;
    float winWithin;   // seconds from the start
    float loseWithin;  // holding the whole time
};

void PrintTo(const Level& level, std::ostream* out) { *out << level.name; }

const std::vector<Level> LEVELS = {{"FillUp_1", 25, 10}, {"FillUp_2", 40, 10}};

// Foam pieces handed out and in play, and of those the ones outside every box.
struct Pieces {
    int inPlay = 0;
    int outside = 0;
};
Pieces Count(const Game& game) {
    Pieces pieces;
    for (const Helpers::NodePool& pool : game.foamPools)
        for (const engine::Ref<engine::Node>& ref : pool.activeGroup)
            if (const engine::Node* piece = ref.Get(); piece && piece->ActiveInHierarchy()) {
                ++pieces.inPlay;
                if (piece->Parent() == game.boxParent.Get()) ++pieces.outside;
            }
    return pieces;
}

class FillUpLevel : public ::testing::TestWithParam<Level> {};

TEST_P(FillUpLevel, ItsBotFillsEveryBoxByHoldingAloneAtEveryPhaseAndSeed) {
    const Level& level = GetParam();
    for (const auto& [seed, framesBefore] : std::vector<std::pair<uint64_t, int>>{{1, 0}, {9, 1}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << framesBefore << " frame(s) before");
        FillUpScenario run(level.name, seed, framesBefore);
        ASSERT_TRUE(run.Ready());
        ASSERT_TRUE(run.PlayBot());
        engine::Physics3DWorld& physics = engine::Physics3DWorld::Of(run.world);
        EXPECT_FLOAT_EQ(physics.Gravity().y, -run.game->definedGravity) << "the level's own gravity";
        EXPECT_EQ(run.PlayUntilEnd(level.winWithin + 10), FillUpScenario::RunState::WIN);
        EXPECT_LE(run.FramesToEnd() * FillUpScenario::FRAME, level.winWithin);
        EXPECT_LT(run.game->peanutFailedCount, run.game->MaxFailPeanuts);
        for (int i = 0; i < static_cast<int>(run.game->boxes.size()); ++i) {
            const Box& box = run.BoxAt(i);
            EXPECT_TRUE(box.isDone) << box.GetNode()->Name();
            EXPECT_GE(box.foamCount, box.MaxFoamContains) << box.GetNode()->Name();
        }
        // The last box's pile held: every piece counted in it is still there, none fell through.
        const Box& last = run.BoxAt(static_cast<int>(run.game->boxes.size()) - 1);
        for (const engine::Ref<engine::Node>& piece : last.objPoops)
            EXPECT_GT(piece->Position().y, last.GetNode()->Position().y) << "inside its box";
        run.game->EndGame(false);
        EXPECT_EQ(physics.Gravity(), glm::vec3(0, -9.81f, 0)) << "the world's gravity given back";
    }
}

TEST_P(FillUpLevel, HoldingTheWholeTimeSpillsFoamUntilTheLivesRunOut) {
    const Level& level = GetParam();
    FillUpScenario run(level.name);
    ASSERT_TRUE(run.Ready());
    run.HoldForever();
    EXPECT_EQ(run.PlayUntilEnd(level.loseWithin), FillUpScenario::RunState::LOSE);
    EXPECT_EQ(run.game->peanutFailedCount, run.game->MaxFailPeanuts);
    EXPECT_FALSE(run.BoxAt(0).isDone) << "lost before the first box closed";
    // Every life icon shows its loss.
    const FillUpGame::HUD& hud = *run.game->hud.Get();
    ASSERT_EQ(static_cast<int>(hud.peanuts.size()), run.game->MaxFailPeanuts);
    for (const engine::Ref<engine::Image>& icon : hud.peanuts) EXPECT_EQ(icon->color, hud.failColor);
    // A miss after the loss costs nothing more.
    run.Seconds(1);
    EXPECT_EQ(run.game->peanutFailedCount, run.game->MaxFailPeanuts);
}

INSTANTIATE_TEST_SUITE_P(Levels, FillUpLevel, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces of the first box come back to the pool when the row has slid on and are handed out first;
// under the box parent again, their misses on the belt cost lives as the first ones did.
TEST(FillUpRules, PiecesHandedOutAgainAfterABoxClosedStillCostLivesWhenTheyMiss) {
    FillUpScenario run("FillUp_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.PlayBot());
    ASSERT_TRUE(run.SecondsUntil(20, [&] { return run.game->boxID == 1 && run.game->state == Game::STATE::PLAYING; }));
    const Box& first = run.BoxAt(0);
    ASSERT_TRUE(first.isDone);
    const std::vector<engine::Ref<engine::Node>> closedIn = first.objPoops;
    ASSERT_FALSE(closedIn.empty());
    run.StopBot();
    const int lost = run.game->peanutFailedCount;
    run.Finger().Release();  // wherever the bot's finger was
    run.HoldForever();
    EXPECT_EQ(run.PlayUntilEnd(12), FillUpScenario::RunState::LOSE);
    EXPECT_EQ(run.game->peanutFailedCount, run.game->MaxFailPeanuts);
    EXPECT_GT(run.game->peanutFailedCount, lost);
    int reused = 0;
    for (const engine::Ref<engine::Node>& piece : closedIn)
        if (piece && piece->ActiveInHierarchy()) {
            ++reused;
            EXPECT_NE(piece->Parent(), first.GetNode()) << "a reused piece left the closed box";
            EXPECT_FALSE(piece->GetComponent<FillUpGame::Foam>()->body->IsKinematic()) << "it falls again";
        }
    EXPECT_GT(reused, 0);
}

// While the box is full the countdown runs; a second later the lid closes, the dispenser stops and
// the row slides one box on, ending exactly one spacing along.
TEST(FillUpRules, AFullBoxClosesAfterTheCountdownAndTheRowSlidesOneSpacingOn) {
    FillUpScenario run("FillUp_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.PlayBot());
    ASSERT_TRUE(run.SecondsUntil(15, [&] { return run.game->isFull; }));
    EXPECT_TRUE(run.game->hud->isTrigger) << "the countdown runs";
    EXPECT_EQ(run.game->state, Game::STATE::PLAYING);
    ASSERT_TRUE(run.SecondsUntil(1.5f, [&] { return run.game->state == Game::STATE::CLOSE_LID; }));
    EXPECT_FALSE(run.game->hud->isTrigger);
    EXPECT_FALSE(run.game->spawner->isSwinging);
    EXPECT_TRUE(run.BoxAt(0).isDone);
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->state == Game::STATE::SWITCHING; }));
    ASSERT_TRUE(run.SecondsUntil(Game::SWITCHING_TIMER + 0.1f, [&] { return run.game->state == Game::STATE::PLAYING; }));
    EXPECT_EQ(run.game->boxParent->LocalPosition(), glm::vec3(-run.game->MoveDistance, 0, 0));
    EXPECT_EQ(run.game->currentBox.Get(), &run.BoxAt(1));
    EXPECT_TRUE(run.game->spawner->isSwinging);
    EXPECT_EQ(Count(*run.game).inPlay, 0) << "the pool took every piece back";
}

}  // namespace
