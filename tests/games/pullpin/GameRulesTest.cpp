/*
 * Checks the rules kept by the level's game object: how targets add up to a win, how used-up pin
 * actions turn into a delayed loss, how pooled effects and transformations come and go, and how a
 * swipe cuts a rope. Templates, tutorial and flags are put on the game before Begin, which gathers
 * the level's objects and prepares the cutter; after it the tests call the game's own handlers and
 * let time pass. A win that comes first outlasts a countdown already running.
 */
#include <gtest/gtest.h>

#include "PullPinLevel.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "framework/characters/ParticleSystemLifeCheck.h"
#include "framework/helpers/HandTutorialPath.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/RopeItem.h"
#include "games/pullpin/SubChar.h"
#include "support/CapturedLog.h"

using PullThePinGame::Character;
using PullThePinGame::Human;
using PullThePinGame::RopeItem;
using PullThePinGame::SubChar;
using PullThePinGame::Zombie;

namespace {

TEST(GameRulesTest, ALevelWithTwoGirlsIsWonOnlyWhenBothAreReached) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {0, 0}, 0);
    auto* first = level.AddCharacter<Human>("First", {-5, 0}, 0);
    auto* second = level.AddCharacter<Human>("Second", {5, 0}, 0);
    auto* gone = level.AddCharacter<Human>("Inactive", {9, 0}, 0);
    // Inactive before Begin, so she is left out of both maxTarget and the characters list, which
    // holds the zombie and two girls.
    gone->GetNode()->SetActive(false);
    level.Begin();
    EXPECT_EQ(level.game->maxTarget, 2) << "only the active girls count";
    EXPECT_EQ(level.game->characters.size(), 3u);

    zombie->TriggerHitOtherCharacter(first);
    EXPECT_EQ(level.game->target, 1);
    EXPECT_FALSE(level.game->HasEnd());
    // Back to the state he began in, so that the second meeting starts like the first.
    zombie->SetState(Character::STATE::IDLE);
    zombie->TriggerHitOtherCharacter(second);
    EXPECT_TRUE(level.game->HasWon());
}

struct CountdownCase {
    bool autoCheckLose;
    bool lost;
};

class LoseCountdownTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(LoseCountdownTest, ThePinActionsRunningOutLoseTheLevelAlittleOverTwoSecondsLater) {
    PullPinLevel level;
    // The number of pins sets how many actions the level allows: three here, so the third call
    // below starts the countdown.
    for (int i = 0; i < 3; ++i) level.AddPin("Pin" + std::to_string(i), {0, 3.0f * i}, {3, 3.0f * i});
    level.game->autoCheckLose = GetParam().autoCheckLose;
    level.Begin();
    ASSERT_EQ(level.game->pins.size(), 3u);
    level.game->TriggerPinAction();
    level.game->TriggerPinAction();
    level.StepSeconds(3);
    EXPECT_FALSE(level.game->HasEnd()) << "two of three pin actions start nothing";
    level.game->TriggerPinAction();
    // Asks for the countdown directly as well: with autoCheckLose off it must not start either,
    // and with it on the loss still comes between 2 and 2.1 s.
    level.game->OnWillLose();
    level.StepSeconds(2);
    EXPECT_FALSE(level.game->HasEnd());
    level.StepSeconds(0.1f);
    EXPECT_EQ(level.game->HasLost(), GetParam().lost);
    EXPECT_EQ(level.game->isWillLose, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(AutoCheckLose, LoseCountdownTest,
                         testing::Values(CountdownCase{true, true}, CountdownCase{false, false}));

TEST(GameRulesTest, TheTutorialHandShowsAtTheStartAndGoesWhenAPinRuns) {
    PullPinLevel level;
    auto* pin = level.AddPin("Pin", {0, 0}, {3, 0});
    auto* tutorial = level.scene->CreateNode("Tutorial")->AddComponent<Helpers::HandTutorialPath>();
    level.game->tutorial = tutorial;
    level.Begin();
    EXPECT_NE(tutorial->state, Helpers::HandTutorialPath::STATE::HIDE);
    const auto tap = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    pin->OnClick(&tap);
    EXPECT_EQ(tutorial->state, Helpers::HandTutorialPath::STATE::HIDE);
}

TEST(GameRulesTest, AWinDuringTheCountdownStands) {
    PullPinLevel level;
    level.Begin();
    level.game->OnWillLose();
    // Stops inside the countdown, which runs a little over 2 s; the later 2 s take the clock to
    // 3.5 s, well past the moment the loss would have come.
    level.StepSeconds(1.5f);
    level.game->CheckTarget();
    ASSERT_TRUE(level.game->HasWon()) << "no girl: the first target wins";
    level.StepSeconds(2);
    EXPECT_TRUE(level.game->HasWon());
}

TEST(GameRulesTest, EffectsComeFromTheirPoolAndGoBackWhenTheyDie) {
    PullPinLevel level;
    level.game->hitFXTemplate = level.Template("pullpin/HitFX");
    level.Begin();
    level.game->GenerateHitFXAt({1, 2, 0});
    ASSERT_TRUE(level.game->hitFXPool);
    ASSERT_EQ(level.game->hitFXPool->activeGroup.size(), 1u);
    // The pointer stays good after the effect ends, because the pool switches the node off and
    // keeps it.
    engine::Node* effect = level.game->hitFXPool->activeGroup[0].Get();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->Position(), glm::vec3(1, 2, 0));
    level.StepSeconds(0.3f);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(level.game->hitFXPool->activeGroup.empty());
    level.game->GenerateSmokeFXAt({0, 0, 0});  // no template: nothing to show
    EXPECT_FALSE(level.game->smokeFXPool);
}

class SubCharTest : public testing::Test {
protected:
    SubCharTest() {
        level.game->duckPref = level.Template("pullpin/Duck");
        level.Begin();
    }
    // Spawns a duck and runs its life; the node it came on.
    engine::Node* Spawn(bool lose) {
        level.game->SpawnDuckAt({2, 1, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), lose);
        // The newest spawn is at the back of activeGroup, whether its node is fresh or reused.
        return level.game->duckPool->activeGroup.empty() ? nullptr : level.game->duckPool->activeGroup.back().Get();
    }
    PullPinLevel level;
};

TEST_F(SubCharTest, ADuckShowsDissolvesAndReportsItsEndAtEverySpawn) {
    // The second round gets the node of the first, whose _Amount ended at 1; the check for 0 shows
    // that a spawn resets the dissolve. Counted from the spawn, DISPLAY still holds at 0.9 s,
    // DISSOLVE at 1.25 s, and by 1.55 s the duck is back in the pool.
    for (int round = 0; round < 2; ++round) {
        engine::Node* node = Spawn(false);
        ASSERT_NE(node, nullptr);
        auto* duck = node->GetComponent<SubChar>();
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(node->Position(), glm::vec3(2, 1, 0));
        ASSERT_EQ(duck->dissolve.materials.size(), 1u);
        engine::Material* material = duck->dissolve.materials[0].Get();
        EXPECT_TRUE(material->IsKeywordEnabled("ENABLE_DISSOLVE"));
        EXPECT_FLOAT_EQ(material->GetFloat("_Amount", -1), 0);

        level.StepSeconds(0.9f);
        EXPECT_EQ(duck->state, SubChar::STATE::DISPLAY);
        level.StepSeconds(0.35f);
        EXPECT_EQ(duck->state, SubChar::STATE::DISSOLVE);
        EXPECT_GT(material->GetFloat("_Amount"), 0.2f);
        level.StepSeconds(0.3f);
        EXPECT_EQ(duck->state, SubChar::STATE::DISABLE);
        EXPECT_FLOAT_EQ(material->GetFloat("_Amount"), 1);
        EXPECT_FALSE(node->ActiveSelf()) << "back in the pool, round " << round;
    }
    EXPECT_EQ(level.game->duckPool->deactiveGroup.size(), 1u) << "the same duck served both spawns";
    EXPECT_FALSE(level.game->HasEnd());
}

TEST_F(SubCharTest, OnceASpawnAskedToLoseTheEndOfEveryLaterTransformationLoses) {
    Spawn(true);
    level.StepSeconds(0.2f);
    Spawn(false);  // a second duck while the first still shows
    // The first duck is now 1.4 s old and still dissolving, the second 1.2 s. After 0.3 s more the
    // first has ended and loses the level, though the later spawn passed false: a request to lose
    // is not taken back.
    level.StepSeconds(1.2f);
    EXPECT_FALSE(level.game->HasEnd()) << "the first duck has not dissolved yet";
    level.StepSeconds(0.3f);
    EXPECT_TRUE(level.game->HasLost());
}

class RopeTest : public testing::Test {
protected:
    RopeTest() {
        level.Ground({0, -0.5f}, {40, 1});
        // Feet at 1.5 put the node at y = 2, so the rope runs along x = 0 from there up to the
        // holder at y = 4, and a swipe at y = 3 crosses its middle.
        hanging = level.AddCharacter<Zombie>("Hanging", {0, 1.5f}, 0);
        hanging->tieState = Character::TIED_STATE::HANGING_TIED;
        engine::Node* holder = level.scene->CreateNode("Holder");
        holder->SetPosition({0, 4, 0});
        auto* joint = hanging->GetNode()->AddComponent<engine::DistanceJoint2D>();
        joint->connectedAnchor = {0, 4};
        joint->maxDistanceOnly = true;

        engine::Node* node = level.scene->CreateNode("Rope");
        line = node->AddComponent<engine::LineRenderer>();
        rope = node->AddComponent<RopeItem>();
        rope->ropeLine = line;
        rope->holder = holder;
        rope->item = hanging->GetNode();
        rope->distanceJoint = joint;
        rope->InitLine();
        // Binds the cut event by name, through the type registry: raising RopeCutEvent calls
        // TriggerUnTie on the hanging character.
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("PullThePinGame.Zombie");
        engine::PersistentCall untie;
        untie.target = engine::Ref<engine::Object>(hanging);
        untie.operation = type->FindOperation("TriggerUnTie");
        rope->RopeCutEvent.calls.push_back(untie);
        level.game->cutterObj = level.Template("pullpin/Cutter");
    }
    // Sends one press, one drag and one release. The single drag covers the whole way, so a cut
    // has to be found on the line between two points: from x = -1 to 1 no event lies on the rope
    // at x = 0.
    void Swipe(glm::vec3 from, glm::vec3 to, int pointer = 0) {
        const auto down = PullPinLevel::Pointer(from, from, pointer);
        level.game->OnCutterPointerDown(&down);
        const auto move = PullPinLevel::Pointer(from, to, pointer);
        level.game->OnCutterDrag(&move);
        level.game->OnCutterPointerUp(&move);
    }

    PullPinLevel level;
    Zombie* hanging = nullptr;
    engine::LineRenderer* line = nullptr;
    RopeItem* rope = nullptr;
};

TEST_F(RopeTest, ASwipeAcrossTheRopeCutsItAndTheHangingCharacterFalls) {
    level.Begin();
    ASSERT_TRUE(level.game->cutter) << "a level with a rope gets the cutter";
    ASSERT_EQ(hanging->state, Character::STATE::TIE_UP);
    EXPECT_EQ(line->PositionCount(), 2);

    Swipe({-1, 3, 0}, {-0.05f, 3, 0});
    EXPECT_FALSE(rope->IsRopeCut()) << "a swipe ending just short of the rope";
    Swipe({1, 3, 0}, {-1, 3, 0}, 1);
    EXPECT_FALSE(rope->IsRopeCut()) << "a second finger does not cut";
    EXPECT_EQ(level.game->cutter->GetNode()->Position(), glm::vec3(-0.05f, 3, 0)) << "nor move the cutter";

    Swipe({-1, 3, 0}, {1, 3, 0});
    EXPECT_TRUE(rope->IsRopeCut());
    EXPECT_FALSE(rope->distanceJoint->Enabled());
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(hanging->state, Character::STATE::FALL) << "the cut event untied him";
    EXPECT_TRUE(hanging->body->IsDynamic());
    level.StepSeconds(1.5f);
    EXPECT_EQ(hanging->state, Character::STATE::IDLE) << "landed";
    EXPECT_NEAR(hanging->GetNode()->Position().y, 0.5f, 0.05f);
}

TEST_F(RopeTest, ACutOrDestroyedRopeLeavesTheCuttersListAndARopeWhoseItemIsGoneIsSkipped) {
    level.Begin();
    ASSERT_EQ(level.game->ropesItem.size(), 1u);
    Swipe({-1, 3, 0}, {1, 3, 0});
    EXPECT_TRUE(level.game->ropesItem.empty()) << "cut";

    engine::Node* other = level.scene->CreateNode("OtherRope");
    auto* second = other->AddComponent<RopeItem>();
    second->holder = rope->holder;
    second->item = level.scene->CreateNode("Hanging");
    // Begin has already gathered the level's objects, so a rope made later is registered by hand.
    level.game->AddObject(second);
    ASSERT_EQ(level.game->ropesItem.size(), 1u);
    // The rope stays while its item goes: the swipe has to pass over it without reading the
    // missing node.
    engine::Destroy(second->item.Get());
    level.Step();
    Swipe({-1, 3, 0}, {1, 3, 0});
    EXPECT_FALSE(second->IsRopeCut()) << "nothing left to cut";
    engine::Destroy(other);
    level.Step();
    Swipe({-1, 3, 0}, {1, 3, 0});
    EXPECT_TRUE(level.game->ropesItem.empty()) << "destroyed";
}

TEST_F(RopeTest, ARopeWithoutABodyOnItsJointNodeIsCutWithoutItsEvent) {
    // Without a body the rope is still cut, but the event is held back; had it been raised, he
    // would have been untied and left TIE_UP.
    engine::Destroy(hanging->body.Get());
    level.Begin();
    Swipe({-1, 3, 0}, {1, 3, 0});
    EXPECT_TRUE(rope->IsRopeCut());
    EXPECT_EQ(hanging->state, Character::STATE::TIE_UP);
}

TEST(GameRulesTest, WithoutRopesThereIsNoCutterAndTheCutterHandlersDoNothing) {
    PullPinLevel level;
    // Even with a template set no cutter is made, since the level holds no rope; the press then
    // leaves isTouchClicked unset.
    level.game->cutterObj = level.Template("pullpin/Cutter");
    level.Begin();
    const auto down = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    level.game->OnCutterPointerDown(&down);
    level.game->OnCutterDrag(&down);
    EXPECT_FALSE(level.game->cutter);
    EXPECT_FALSE(level.game->isTouchClicked);
    EXPECT_EQ(level.gameNode->ChildCount(), 0u);
}

TEST(GameRulesTest, ACutterTemplateWithoutATrailIsReportedByName) {
    PullPinLevel level;
    level.game->cutterObj = level.Template("pullpin/NoTrail");
    engine::Node* node = level.scene->CreateNode("Rope");
    auto* rope = node->AddComponent<RopeItem>();
    // Has to exist before Begin, where the message is logged. The rope is needed too, because a
    // level without one asks for no cutter; here the level goes on with its rope listed and the
    // cutter empty.
    CapturedLog log;
    level.Begin();
    EXPECT_EQ(level.game->ropesItem.size(), 1u);
    EXPECT_EQ(level.game->ropesItem[0].Get(), rope);
    EXPECT_FALSE(level.game->cutter);
    EXPECT_TRUE(log.Contains("cutterObj \"pullpin/NoTrail\" has no TrailRenderer"));
}

}  // namespace
