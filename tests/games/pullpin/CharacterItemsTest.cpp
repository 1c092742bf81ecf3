// What characters meet in the level: portals, the chair a girl is tied to, the toilet, liquid drops
// and paper rolls.
#include <gtest/gtest.h>

#include <vector>

#include "PullPinLevel.h"
#include "engine/anim/Animator.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/characters/CharacterLook.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/ChairItem.h"
#include "games/pullpin/PortalItem.h"
#include "games/pullpin/PortalLinker.h"
#include "games/pullpin/Toilet.h"

using PullThePinGame::ChairItem;
using PullThePinGame::Character;
using PullThePinGame::Human;
using PullThePinGame::PortalItem;
using PullThePinGame::PortalLinker;
using PullThePinGame::Toilet;
using PullThePinGame::Zombie;
using PullThePinGame::Water2D::DROP_TYPE;
using STATE = Character::STATE;

namespace {

// Centred at y 0.5 and 0.9 high, a portal starts just above the ground's top at y 0, in the path
// of a walking character.
PortalItem* AddPortal(PullPinLevel& level, const char* name, glm::vec2 at) {
    return level.Box(name, at, {0.4f, 0.9f}, "Default", true)->AddComponent<PortalItem>();
}

// The middle wall splits the ground into two closed halves with one portal each, so the walker can
// change halves only by teleport. Walls turn him round, which brings him back to the portal he
// came out of and makes the trips repeat.
TEST(PortalTest, ACharacterIsSentToTheOtherSideOnceAndWalksOutUntilItEntersAgain) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {12, 1});
    level.Ground({-4.5f, 1}, {0.5f, 2});  // outer walls
    level.Ground({4.5f, 1}, {0.5f, 2});
    level.Ground({0.5f, 1}, {0.5f, 2});   // between the two halves
    PortalItem* a = AddPortal(level, "PortalA", {-3, 0.5f});
    PortalItem* b = AddPortal(level, "PortalB", {3, 0.5f});
    auto* linker = level.scene->CreateNode("Portals")->AddComponent<PortalLinker>();
    // Both ends are set before Begin(). The test gives neither portal its linker, so the check
    // after Begin() shows that the linker registered itself with them.
    linker->portalA = a;
    linker->portalB = b;
    // The test character carries a solid box and a trigger: it must cross once, not once per collider.
    auto* walker = level.AddCharacter<Zombie>("Zombie", {-1, 0}, 1);
    walker->direction = {-1, 0};
    level.Begin();
    ASSERT_EQ(a->linker.Get(), linker);

    std::vector<float> arrivals;  // x of each teleport's end
    float x = walker->GetNode()->Position().x;
    for (int i = 0; i < 700; ++i) {
        level.Step();
        const float now = walker->GetNode()->Position().x;
        // Walking covers far less than 1 unit in a step, while a teleport jumps about 6 (from -3
        // to 3), so a larger change marks an arrival. Crossing once per collider would add extra
        // entries and upset the alternation checked below.
        if (std::abs(now - x) > 1) arrivals.push_back(now);
        x = now;
    }
    // Left into A, out of B walking left, back right into B, out of A walking right, and so on.
    ASSERT_GE(arrivals.size(), 3u);
    // Even entries end at B (x 3) and odd ones at A (x -3). At least three are required so that
    // the walker has gone in through A, back through B and in through A again.
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i], i % 2 == 0 ? 3 : -3, 0.05f) << "teleport " << i;
    EXPECT_TRUE(linker->APortalHit.empty() && linker->BPortalHit.empty()) << "every arrival was consumed";
    EXPECT_EQ(walker->state, STATE::WALK);
}

// A girl tied to a chair under the characters parent, and a hero walking toward it.
struct ChairScene {
    // Builds the scene but does not begin it, so each test can still act first. The chair hangs
    // under the characters parent and the girl under the chair; her tieState must be set before
    // Begin() for her to start in the CHAIR_TIED state.
    ChairScene() {
        level.Ground({0, -0.5f}, {20, 1});
        engine::Node* node = level.Box("Chair", {2, 0.5f}, {1, 1}, "Default", true, level.charactersParent);
        chair = node->AddComponent<ChairItem>();
        chair->chairAnimator = node->AddComponent<engine::Animator>();
        chair->chairAnimator->table = level.Store().Load<engine::AnimationTable>("pullpin/ChairFall");
        chair->rope = node->CreateChild("Rope");
        girl = level.AddCharacter<Human>("Girl", {2, 0}, 0);
        girl->tieState = Character::TIED_STATE::CHAIR_TIED;
        girl->GetNode()->SetParent(node, true);
        chair->girl = girl;
        hero = level.AddCharacter<Zombie>("Zombie", {-1, 0}, 1);
    }

    // The pointers below lead to objects made inside this level and are valid only while those
    // exist. After a test destroys the girl's node, girl must not be used again.
    PullPinLevel level;
    ChairItem* chair = nullptr;
    Human* girl = nullptr;
    Zombie* hero = nullptr;
};

TEST(ChairTest, TheHeroFreesTheGirlOnceAndEveryTouchReplaysTheChairsFall) {
    ChairScene run;
    run.level.Begin();
    ASSERT_EQ(run.level.game->maxTarget, 1) << "a girl on a chair under the characters parent is a target";
    EXPECT_EQ(run.girl->state, STATE::CHAIR_TIED);
    EXPECT_TRUE(run.girl->body->IsKinematic());

    // Stops at the step that frees her, so the checks below see that moment. If he never reaches
    // her, the loop ends after 150 steps and the next check fails.
    for (int i = 0; i < 150 && run.girl->state == STATE::CHAIR_TIED; ++i) run.level.Step();
    EXPECT_FALSE(run.girl->IsTiedUp());
    EXPECT_TRUE(run.girl->body->IsDynamic());
    EXPECT_EQ(run.girl->GetNode()->Parent(), run.level.charactersParent) << "off the chair";
    EXPECT_FALSE(run.chair->rope->ActiveSelf());
    EXPECT_TRUE(run.chair->chairAnimator->IsInState("Fallen"));

    // Lets the fall run for 10 steps, so that its state time is clearly above the single step it
    // will show after a restart.
    run.level.Step(10);
    const float fallen = run.chair->chairAnimator->StateTime();
    // Called directly, since he may still be inside the trigger and physics would then report no
    // new enter.
    run.chair->OnTriggerEnter2D(*run.hero->groundCheckCol);  // a second touch
    run.level.Step();
    EXPECT_LT(run.chair->chairAnimator->StateTime(), fallen) << "the fall starts over";
    run.level.StepSeconds(1);
    EXPECT_TRUE(run.level.game->HasWon()) << "freed, she meets him";
}

TEST(ChairTest, AChairWhoseGirlIsGoneOnlyFallsWhenTouched) {
    ChairScene run;
    run.level.Begin();
    // She goes only after Begin(), so the chair was begun with a girl and must cope with a
    // reference that has since died.
    engine::Destroy(run.girl->GetNode());
    run.level.StepSeconds(2.5f);
    EXPECT_GT(run.hero->GetNode()->Position().x, 1) << "he reached the chair";
    EXPECT_TRUE(run.chair->chairAnimator->IsInState("Fallen"));
    // HasEnd() covers both outcomes: the touch must neither win the level nor lose it.
    EXPECT_FALSE(run.level.game->HasEnd());
}

// The two walk toward each other from either side. The first starts at 1.2 from the bowl and the
// second at 1.5, so the first gets there while the second is still on his way.
TEST(ToiletTest, TheFirstWalkerIsFlushedIntoTheBowlAndTheNextFindsItOccupied) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {20, 1});
    engine::Node* node = level.Box("Toilet", {0, 0.4f}, {0.6f, 0.8f}, "Obstacle", true);
    auto* toilet = node->AddComponent<Toilet>();
    toilet->flushPoint = node->CreateChild("FlushPoint");
    toilet->flushPoint->SetPosition({0, 0.6f, 0});
    auto* first = level.AddCharacter<Zombie>("First", {-1.2f, 0}, 1);
    auto* second = level.AddCharacter<Zombie>("Second", {1.5f, 0}, 1);
    second->direction = {-1, 0};
    level.Begin();

    for (int i = 0; i < 100 && first->state != STATE::FLUSHING; ++i) level.Step();
    ASSERT_EQ(first->state, STATE::FLUSHING);
    EXPECT_TRUE(toilet->IsOccupied());
    EXPECT_EQ(first->hitObstacle.Get(), toilet);
    // He touches the toilet's edge near x -0.3, so an x of 0 this exact means he was moved to
    // flushPoint and did not walk there.
    EXPECT_NEAR(first->GetNode()->Position().x, 0, 1e-4f) << "placed in the bowl";
    level.StepSeconds(0.26f);
    // About half way through, a linear shrink would leave a scale near 0.5; a quadratic ease-out
    // leaves (1 - 0.5) squared, which is 0.25. The second wait brings the total to 0.52 s, by
    // which time the flush must be over.
    EXPECT_NEAR(first->GetNode()->LocalScale().x, 0.25f, 0.05f) << "shrinking, eased out";
    EXPECT_FALSE(toilet->isHidden);
    level.StepSeconds(0.26f);
    EXPECT_FALSE(first->GetNode()->ActiveSelf()) << "flushed away";
    EXPECT_TRUE(toilet->isHidden);
    EXPECT_FALSE(first->hitObstacle);
    EXPECT_TRUE(level.game->HasLost()) << "the hero is gone";
    EXPECT_NE(second->state, STATE::FLUSHING) << "the second walker passed the occupied toilet";
}

struct DropContactCase {
    const char* name;
    DROP_TYPE type;
    bool tied;
    bool dies;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const DropContactCase& c, std::ostream* out) { *out << c.name; }

class DropContactTest : public testing::TestWithParam<DropContactCase> {};

TEST_P(DropContactTest, LavaAndGasKillWaterDoesNotAndATiedGirlFeelsNothing) {
    const DropContactCase& c = GetParam();
    PullPinLevel level;
    // Set for all the cases, so a missing puff after water or gas cannot be put down to a missing
    // template.
    level.game->smokeFXTemplate = level.Template("pullpin/HitFX");
    level.Ground({0, -0.5f}, {20, 1});
    auto* girl = level.AddCharacter<Human>("Girl", {0, 0}, 0);
    if (c.tied) girl->tieState = Character::TIED_STATE::HANGING_TIED;
    // A few drops at once: she dies of the first and the next add nothing.
    for (float x : {-0.15f, 0.0f, 0.15f}) level.Drop(c.type, {x, 2});
    level.Begin();
    // A girl who survives gets the full 50 steps, which gives the drops time to fall on her from y
    // 2 before the checks.
    for (int i = 0; i < 50 && girl->state != STATE::DEAD; ++i) level.Step();
    EXPECT_EQ(girl->state == STATE::DEAD, c.dies);
    EXPECT_EQ(level.game->HasLost(), c.dies);
    // The pool may not exist when no smoke was made, and that counts as 0. With three lava drops,
    // a count of 1 shows that only the first contact had an effect.
    const size_t smoke = level.game->smokeFXPool ? level.game->smokeFXPool->activeGroup.size() : 0;
    EXPECT_EQ(smoke, c.dies && c.type == DROP_TYPE::LAVA ? 1u : 0u) << "lava leaves one puff of smoke";
}

INSTANTIATE_TEST_SUITE_P(Drops, DropContactTest,
                         testing::Values(DropContactCase{"water", DROP_TYPE::WATER, false, false},
                                         DropContactCase{"lava", DROP_TYPE::LAVA, false, true},
                                         DropContactCase{"gas", DROP_TYPE::GAS, false, true},
                                         DropContactCase{"lava on a tied girl", DROP_TYPE::LAVA, true, false}),
                         [](const testing::TestParamInfo<DropContactCase>& info) {
                             // The index serves as the name because the case names contain spaces,
                             // which GoogleTest does not allow in a parameterized test's name.
                             return std::to_string(info.index);
                         });

// The parameter tells whether the roll is destroyed between the hero's reach for it and the
// pick-up frame.
class PaperRollTest : public testing::TestWithParam<bool> {};

TEST_P(PaperRollTest, TheHeroPicksUpARollAndItsPickFrameCountsTheTarget) {
    const bool rollGoes = GetParam();
    PullPinLevel level;
    level.Ground({0, -0.5f}, {20, 1});
    auto* hero = level.AddCharacter<Zombie>("Zombie", {-1, 0}, 1);
    // The animator, catcher and look go on the hero's model before Begin(). The test later calls
    // hero->catcher without ever assigning it, so the hero's own setup has to find it.
    engine::Node* model = hero->display.Get();
    hero->animator = model->AddComponent<engine::Animator>();
    model->AddComponent<Characters::HumanAnimationCatcher>();
    auto* look = model->AddComponent<Characters::CharacterLook>();
    look->rightHandPoint = model->CreateChild("Hand");
    engine::Node* roll = level.Drop(DROP_TYPE::PAPER, {1, 0.15f}, 0.15f)->GetNode();
    const engine::Ref<engine::Node> rollRef(roll);
    level.Begin();

    for (int i = 0; i < 150 && hero->state != STATE::PICK_UP; ++i) level.Step();
    ASSERT_EQ(hero->state, STATE::PICK_UP);
    EXPECT_EQ(hero->toiletPaper.Get(), roll);
    EXPECT_FALSE(level.game->HasEnd()) << "the target counts at the pick-up frame";
    if (rollGoes) {
        engine::Destroy(roll);
        // Lets the destruction take effect before the pick-up event arrives.
        level.Step();
    }
    // Stands for the animation reaching its pick-up frame, so the test does not depend on the
    // clip's timing.
    hero->catcher->OnPickItemEvent();
    EXPECT_TRUE(level.game->HasWon()) << "no girl: the first target wins";
    // The roll no longer exists in this case, so the checks on it below would read a dead node.
    if (rollGoes) return;
    EXPECT_EQ(roll->Parent(), look->rightHandPoint.Get());
    EXPECT_EQ(roll->LocalPosition(), glm::vec3(0));
    // Kinematic and without its collider, the roll stays in the hand: gravity does not pull it
    // away and it pushes nothing.
    EXPECT_TRUE(roll->GetComponent<engine::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(roll->GetComponent<engine::CircleCollider2D>()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Rolls, PaperRollTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "RollDestroyedBeforeThePick" : "RollInHand";
                         });

}  // namespace
