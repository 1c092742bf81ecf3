// How a dive is seen, on the real levels: the camera rig goes over the board once, the follower carries
// the camera down each dive and glides back to its rest; the diver animates as poop or stands still as
// a booger, as the application's content switch says; a taken coin leaves a burst for two seconds.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "framework/helpers/CameraMoving.h"
#include "framework/helpers/ObjectFollow.h"
#include "games/dive/DiveScenario.h"
#include "games/dive/Game.h"
#include "games/dive/PoopItem.h"
#include "shell/level/GameApplication.h"

using DiveGame::Game;
using DiveGame::PoopItem;
using Status = DiveGame::Game::Status;

namespace {

glm::vec3 At(const Helpers::ObjectFollow& follower) { return follower.GetNode()->Position(); }

// Only the first diver's coming in moves the rig over the board; the follower rests where it put the
// camera, lets go of the glide back the moment the diver jumps (a tap as soon as it is ready), rides the
// dive down to the toilet and is back at rest a second after the next diver has come in.
TEST(DiveCamera, TheRigGoesOverTheBoardOnceAndTheFollowerRidesEachDive) {
    DiveScenario run("Dive_1");
    ASSERT_TRUE(run.Ready());
    Helpers::CameraMoving* rig = run.game->_cameraMove.Get();
    Helpers::ObjectFollow* follower = run.game->_cameraFollow.Get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(follower, nullptr);
    ASSERT_EQ(rig->listNote.size(), 2u) << "an overview and the board";
    EXPECT_EQ(rig->currentPos, 0);

    ASSERT_TRUE(run.UntilReady());
    EXPECT_EQ(rig->currentPos, 1);
    const glm::vec3 rest = run.game->startCamPos;
    EXPECT_LT(glm::distance(rest, rig->listNote[1].pos), 1e-3f) << "the rest is the board's pose";
    EXPECT_LT(glm::distance(At(*follower), rest), 1e-3f);

    run.Finger().TapScreen(run.Middle());
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->_status == Status::JUMP; }));
    const PoopItem* diver = run.game->currenItem.Get();
    ASSERT_NE(diver, nullptr);
    EXPECT_EQ(follower->tfFlowObject.Get(), diver->GetNode());
    EXPECT_TRUE(follower->isMoving);
    const glm::vec3 board = run.game->tfStartPosition->Position();
    EXPECT_LT(glm::distance(follower->currentPos, rest - board), 1e-3f) << "its offset as the diver left the board";
    run.Seconds(0.4f);  // the glide back, a still one here, would have held it for half a second
    EXPECT_GT(glm::distance(At(*follower), rest), 0.4f) << "it follows from the jump on";

    ASSERT_TRUE(run.SecondsUntil(8, [&] { return run.game->_status != Status::JUMP; }));
    EXPECT_LT(At(*follower).y, rest.y - 5) << "carried down to the toilet";

    bool rigMoved = false;
    ASSERT_TRUE(run.SecondsUntil(4, [&] {
        rigMoved = rigMoved || rig->isMoving;
        return run.game->_status == Status::READY_TARGET;
    }));
    EXPECT_FALSE(rigMoved) << "the next diver leaves the rig where it is";
    EXPECT_EQ(rig->currentPos, 1);
    EXPECT_FALSE(follower->isMoving);
    EXPECT_GT(glm::distance(At(*follower), rest), 0.01f) << "still gliding back";
    run.Seconds(Game::CAMERA_RETURN_TIME - Game::SETTLE_TIME + 0.05f);
    EXPECT_LT(glm::distance(At(*follower), rest), 1e-3f);
}

// The diver's looks through one missed dive on the timing level (tapped as soon as it is ready, the
// toilet at the end of its track): with hasPoop the animated model runs, idles turned back along the
// board, jumps turned to the pool and gives way to the splash; without it the booger stands for it
// throughout and nothing animates or turns.
struct LookCase {
    bool hasPoop;
    const char *run, *idle, *jump;  // the animator's state; empty: none
};

class DiverLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(DiverLook, FollowsTheDiversStatus) {
    const LookCase& c = GetParam();
    DiveScenario run("Dive_2");
    ASSERT_TRUE(run.Ready());
    GameApplication::Instance(run.world).hasPoop = c.hasPoop;  // before the first diver is made
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->animationItem.Get() != nullptr; }));
    const engine::Ref<PoopItem> diver(run.game->animationItem.Get());
    const engine::Animator* anim = diver->_anim.Get();
    ASSERT_NE(anim, nullptr);
    const engine::Node* model = anim->GetNode();
    const auto turnedBy = [&](float degrees) {
        const glm::quat want = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
        return std::abs(glm::dot(model->LocalRotation(), want)) > 0.999f;
    };
    const auto shows = [&](const char* when, bool modelShown, bool boogerShown, bool splashShown) {
        EXPECT_EQ(model->ActiveSelf(), modelShown) << when;
        EXPECT_EQ(diver->objPoop->ActiveSelf(), boogerShown) << when;
        EXPECT_EQ(diver->objWater->ActiveSelf(), splashShown) << when;
    };

    run.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), c.run);
    shows("coming in", c.hasPoop, !c.hasPoop, false);

    ASSERT_TRUE(run.UntilReady());
    EXPECT_EQ(anim->CurrentStateName(), c.idle);
    EXPECT_TRUE(turnedBy(c.hasPoop ? 180 : 0)) << "waiting";

    run.Finger().TapScreen(run.Middle());
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return run.game->_status == Status::JUMP; }));
    run.Seconds(PoopItem::TURN_TIME + 0.05f);
    EXPECT_EQ(anim->CurrentStateName(), c.jump);
    EXPECT_TRUE(turnedBy(0)) << "in the air";

    ASSERT_TRUE(run.SecondsUntil(8, [&] { return run.game->_status == Status::ADDING_NEW; }));
    ASSERT_TRUE(diver);
    ASSERT_EQ(diver->status, DiveGame::PoopStatus::DIE);
    shows("missed", false, !c.hasPoop, c.hasPoop);
}

INSTANTIATE_TEST_SUITE_P(Content, DiverLook,
                         ::testing::Values(LookCase{true, "Run", "Idle", "Jump"}, LookCase{false, "", "", ""}),
                         [](const auto& info) { return std::string(info.param.hasPoop ? "Poop" : "Booger"); });

// A coin the diver flies through bursts where it was taken: the burst is no child of the diver, stays
// there while the diver flies on, and is gone two seconds later.
TEST(DiveCoins, ATakenCoinBurstsWhereItWasForTwoSeconds) {
    DiveScenario run("Dive_1");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.UntilReady());
    const engine::Node* items = run.NodeAt("Items");
    ASSERT_NE(items, nullptr);
    const size_t coins = items->ChildCount();
    ASSERT_GT(coins, 0u);
    const auto burstNow = [&]() -> engine::Node* {
        for (size_t i = 0; i < run.level->RootCount(); ++i)
            if (run.level->Root(i)->Name() == "CoinBurst") return run.level->Root(i);
        return nullptr;
    };
    EXPECT_EQ(burstNow(), nullptr);

    run.Finger().TapScreen(run.Middle());
    ASSERT_TRUE(run.SecondsUntil(4, [&] { return burstNow() != nullptr; })) << "the diver flies through a coin";
    const engine::Ref<engine::Node> burst(burstNow());
    EXPECT_LT(items->ChildCount(), coins) << "the coin went";
    const engine::ParticleEffect* effect = burst->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    const glm::vec3 where = burst->Position();
    const glm::vec3 diverThen = run.game->currenItem->tfMovingX->Position();
    EXPECT_LT(glm::distance(where, diverThen), 0.5f) << "at the diver";

    run.Seconds(PoopItem::BURST_LIFETIME - 0.1f);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->Position(), where);
    EXPECT_GT(glm::distance(where, run.game->ArcPoint(run.game->currentDis)), 1.0f) << "the diver flew on";
    run.Seconds(0.2f);
    EXPECT_FALSE(burst) << "gone after two seconds";
}

}  // namespace
