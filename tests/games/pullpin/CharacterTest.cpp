/*
 * Runs the hero (Zombie) and the girl (Human) through small levels built in code and checks which
 * state they reach, where they stand and how the level counts it. A test lays out the scene, sets
 * the fields that the start-up reads, and then calls Begin; after that it lets time pass with Step
 * and StepSeconds or raises an event by calling a trigger directly. A trigger's state change can
 * be read at once, while walking, falling and burning need steps. The characters report to the
 * level's game, whose target, pulledNumber and win or loss the tests read back.
 */
#include <gtest/gtest.h>

#include "PullPinLevel.h"
#include "engine/anim/Animator.h"
#include "framework/characters/HumanAnimationCatcher.h"

using PullThePinGame::Character;
using PullThePinGame::Human;
using PullThePinGame::Pin;
using PullThePinGame::Zombie;
using STATE = PullThePinGame::Character::STATE;
using RunState = BaseGame::BaseGame::RunState;

namespace {

// Turns the forward axis, +Z, by nextRotation, the heading the character has chosen, and not by
// the node's own rotation. A walker to the right gives (1, 0, 0), and (0, 0, -1) looks at the
// viewer.
glm::vec3 Facing(const Character* c) { return c->nextRotation * glm::vec3(0, 0, 1); }

TEST(CharacterTest, StartsIdleFacingTheViewerOrWalkingAlongItsDirection) {
    PullPinLevel level;
    // Centre and size: a height of 1 around y = -0.5 puts the top at y = 0, where the characters'
    // feet are placed.
    level.Ground({0, -0.5f}, {40, 1});
    auto* idle = level.AddCharacter<Human>("Girl", {-5, 0}, 0);
    auto* walker = level.AddCharacter<Zombie>("Zombie", {5, 0}, 1);
    auto* hanging = level.AddCharacter<Human>("Hanging", {0, 3}, 1);
    // Has to be set before Begin, which picks the first state: being tied wins over the direction
    // of 1, which would otherwise make him walk.
    hanging->tieState = Character::TIED_STATE::HANGING_TIED;
    level.Begin();
    EXPECT_EQ(idle->state, STATE::IDLE);
    EXPECT_NEAR(glm::distance(Facing(idle), glm::vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_EQ(walker->state, STATE::WALK);
    EXPECT_NEAR(glm::distance(Facing(walker), glm::vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_EQ(hanging->state, STATE::TIE_UP);
    EXPECT_TRUE(hanging->body->IsKinematic()) << "a hanging character is held still";

    const float x = walker->GetNode()->Position().x;
    level.StepSeconds(1);
    EXPECT_NEAR(walker->GetNode()->Position().x - x, 1, 0.05f) << "1 unit/s";
    EXPECT_EQ(walker->state, STATE::WALK);
    EXPECT_EQ(idle->state, STATE::IDLE) << "standing still on the ground is no fall";
    EXPECT_EQ(level.game->pulledNumber, 0);
}

TEST(CharacterTest, AWalkerTurnsAroundInTheStepItRunsIntoAWall) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    level.Ground({2, 1}, {0.5f, 2});  // the wall's face at x = 1.75
    auto* walker = level.AddCharacter<Zombie>("Zombie", {0, 0}, 1);
    level.Begin();
    float rightmost = 0;
    // Ends in the very step that flips the direction, so the heading is checked before any further
    // step; 200 steps of 0.02 s are a limit of 4 s for a way of less than 2 units.
    for (int i = 0; i < 200 && walker->direction.x > 0; ++i) {
        level.Step();
        rightmost = std::max(rightmost, walker->GetNode()->Position().x);
    }
    ASSERT_LT(walker->direction.x, 0);
    // The node sits at the character's middle, so it stops half a width short of the face; 0.05
    // leaves room for one step's travel, 0.02 at 1 unit/s, and for some give in the contact.
    EXPECT_LT(rightmost, 1.75f - PullPinLevel::CHARACTER_SIZE.x / 2 + 0.05f);
    EXPECT_NEAR(glm::distance(Facing(walker), glm::vec3(-1, 0, 0)), 0, 1e-5f);
    level.StepSeconds(1);
    EXPECT_LT(walker->GetNode()->Position().x, rightmost - 0.8f) << "walks back";
    EXPECT_EQ(walker->state, STATE::WALK);
}

TEST(CharacterTest, AFallEndsAfterSixStillStepsAndOnlyThenCountsAsAPinAction) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    // One pin above the other: pulling Upper drops him from y = 4 onto Lower at y = 2, and pulling
    // Lower drops him to the ground, which gives two falls in one run.
    auto* upper = level.AddPin("Upper", {0, 4}, {4, 4}, 3);
    auto* lower = level.AddPin("Lower", {0, 2}, {-4, 2}, 3);
    upper->IsElevator = lower->IsElevator = false;
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {0, 4.1f}, 0);
    level.Begin();
    level.Step(20);
    ASSERT_EQ(zombie->state, STATE::IDLE);

    const auto tap = PullPinLevel::Pointer({0, 0, 0}, {0, 0, 0});
    for (Pin* pin : {upper, lower}) {
        const int actions = level.game->pulledNumber;
        pin->OnClick(&tap);
        int stillSteps = 0;
        bool fell = false;
        for (int i = 0; i < 200; ++i) {
            const float y = zombie->GetNode()->Position().y;
            level.Step();
            if (zombie->state == STATE::FALL) {
                if (!fell) {
                    // A count left over from the first landing would end the second fall too
                    // early.
                    EXPECT_LE(zombie->goUpChecker, 1) << "the counter starts afresh at every fall";
                }
                fell = true;
                // A step that lowers him sets the count back to 0, so just the unbroken run at the
                // end of the fall remains. The step that leaves FALL reaches the break below and
                // is not counted.
                stillSteps = zombie->GetNode()->Position().y >= y ? stillSteps + 1 : 0;
                EXPECT_EQ(level.game->pulledNumber, actions) << "no pin action while falling";
            } else if (fell) {
                break;
            }
        }
        ASSERT_TRUE(fell) << pin->GetNode()->Name();
        EXPECT_EQ(zombie->state, STATE::IDLE) << "back to the state before the fall";
        EXPECT_EQ(stillSteps, Character::MAX_CHECKER + 1) << "the sixth still step ends the fall";
        EXPECT_EQ(level.game->pulledNumber, actions + 1);
    }
    EXPECT_NEAR(zombie->GetNode()->Position().y, 0.5f, 0.05f) << "on the ground";
}

struct FinalCase {
    const char* name;
    void (*enter)(Character&);
};

class FinalStateTest : public testing::TestWithParam<FinalCase> {};

TEST_P(FinalStateTest, NoStateChangeTakesEffectAfterDeathOrAGrab) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {0, 0}, 1);
    level.Begin();
    GetParam().enter(*zombie);
    // Read back instead of being fixed, because the two cases end in different states, DEAD and
    // GRAB; IsDead holds for both.
    const STATE reached = zombie->state;
    EXPECT_TRUE(zombie->IsDead());
    zombie->SetState(STATE::WALK);
    zombie->TriggerScare();
    zombie->TriggerSlap();
    EXPECT_EQ(zombie->state, reached) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Finals, FinalStateTest,
    testing::Values(FinalCase{"dead", [](Character& c) { c.TriggerDead(); }},
                    FinalCase{"grab", [](Character& c) { c.SetState(STATE::GRAB); }}));

TEST(CharacterTest, TheDeadLeaveForTheGhostLayerWithTheirDeadCollider) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* girl = level.AddCharacter<Human>("Girl", {0, 0}, 0);
    auto* deadCol = girl->GetNode()->AddComponent<engine::BoxCollider2D>();
    // Off at first, so that TriggerDead has to swap the colliders: this one goes on and
    // groundCheckCol goes off.
    deadCol->SetEnabled(false);
    girl->deadCol = deadCol;
    level.Begin();
    girl->TriggerDead();
    EXPECT_EQ(girl->state, STATE::DEAD);
    EXPECT_EQ(girl->GetNode()->Layer(), level.Layer("Ghost"));
    EXPECT_TRUE(deadCol->Enabled());
    EXPECT_FALSE(girl->groundCheckCol->Enabled());
    EXPECT_TRUE(level.game->HasLost()) << "the girl's death loses the level";
    level.Step(30);
    EXPECT_NEAR(girl->GetNode()->Position().y, 0.5f, 0.05f) << "a ghost still stands on the ground";
}

TEST(CharacterTest, TheHeroWalkingIntoTheGirlWinsTheLevel) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {-2, 0}, 1);
    auto* girl = level.AddCharacter<Human>("Girl", {1, 0}, 0);
    level.Begin();
    ASSERT_EQ(level.game->maxTarget, 1);
    level.StepSeconds(3);
    EXPECT_EQ(zombie->state, STATE::WIN);
    EXPECT_NEAR(glm::distance(Facing(girl), glm::vec3(-1, 0, 0)), 0, 1e-5f) << "she turns to him";
    EXPECT_EQ(level.game->target, 1);
    EXPECT_TRUE(level.game->HasWon());
}

TEST(CharacterTest, AnIdleGirlWhoSeesTheHeroWalksToHim) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    level.AddCharacter<Zombie>("Zombie", {-4, 0}, 0);
    auto* girl = level.AddCharacter<Human>("Girl", {2, 0}, 0);
    level.game->autoCheckLose = false;  // a pin action in a level without pins would start the countdown
    level.Begin();
    level.Step(5);
    // Raised by hand in place of a pulled pin: both stand idle with direction 0, and this is what
    // makes the girl notice the hero on her left and set off.
    level.game->TriggerPinAction();
    EXPECT_EQ(girl->state, STATE::WALK);
    EXPECT_EQ(girl->direction, glm::vec2(-1, 0));
    EXPECT_FLOAT_EQ(girl->speed, girl->startSpeed * 3);
    level.StepSeconds(5);
    EXPECT_TRUE(level.game->HasWon());
}

TEST(CharacterTest, TheHeroDancesAtAPlainEndPointAndCountsATarget) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    // An end point without an ExitDoorColliderCheck leads to the dance; with one the hero goes
    // into the exit door's walk-in instead.
    level.EndPoint({2, 0.5f}, {0.5f, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {0, 0}, 1);
    level.Begin();
    level.StepSeconds(2);
    EXPECT_EQ(zombie->state, STATE::DANCE);
    EXPECT_EQ(level.game->target, 1);
    EXPECT_TRUE(level.game->HasWon()) << "no girl: the first target wins";
}

TEST(CharacterTest, TheHeroFallingIntoADeadZoneIsGoneAndTheLevelLost) {
    PullPinLevel level;
    level.DeadZone({0, -3}, {10, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {0, 0}, 0);
    level.Begin();
    level.StepSeconds(2);
    EXPECT_FALSE(zombie->GetNode()->ActiveSelf());
    EXPECT_TRUE(level.game->HasLost());
}

TEST(CharacterTest, BurningAndFreezingHappenOnceAndEndInDeath) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* burning = level.AddCharacter<Zombie>("Burning", {-3, 0}, 0);
    auto* freezing = level.AddCharacter<Zombie>("Freezing", {3, 0}, 0);
    level.Begin();
    burning->TriggerOnFire();
    freezing->TriggerOnFreeze();
    EXPECT_EQ(freezing->state, STATE::FREEZE);
    level.StepSeconds(0.4f);
    // Must not start the burning again: he dies between 0.4 and 0.6 s after the first call, while
    // a restart at 0.4 s would put his death beyond 0.8 s.
    burning->TriggerOnFire();
    EXPECT_NE(burning->state, STATE::DEAD);
    level.StepSeconds(0.2f);
    EXPECT_EQ(burning->state, STATE::DEAD);
    EXPECT_EQ(freezing->state, STATE::FREEZE);
    level.StepSeconds(0.3f);
    EXPECT_EQ(freezing->state, STATE::DEAD);
}

}  // namespace

namespace {

TEST(CharacterTest, WithAnAnimatorAnAttackFreezesTheStateAndTheHeroLosesWhenHisDyingAnimationEnds) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* zombie = level.AddCharacter<Zombie>("Zombie", {-3, 0}, 0);
    auto* attacker = level.AddCharacter<Zombie>("Attacker", {3, 0}, 0);
    for (Zombie* z : {zombie, attacker}) {
        engine::Node* model = z->display.Get();
        // Both components go on before Begin, because the character finds the catcher by itself;
        // the test sets just the animator field.
        z->animator = model->AddComponent<engine::Animator>();
        model->AddComponent<Characters::HumanAnimationCatcher>();
    }
    level.Begin();
    ASSERT_TRUE(zombie->catcher);

    attacker->SetState(STATE::ATTACK);
    EXPECT_TRUE(attacker->isWaitingLose);
    attacker->TriggerDead();
    EXPECT_EQ(attacker->state, STATE::ATTACK);

    zombie->TriggerDead();
    EXPECT_FALSE(level.game->HasEnd()) << "the loss waits for the end of the dying animation";
    // Called directly, since the bare animator has been given no clip that could raise the event
    // at its end.
    zombie->catcher->OnDeadEndEvent();
    EXPECT_TRUE(level.game->HasLost());
}

TEST(CharacterTest, DestroyedCharactersAndPinsAreSkippedByTheLevel) {
    PullPinLevel level;
    level.Ground({0, -0.5f}, {40, 1});
    auto* gone = level.AddCharacter<Human>("Gone", {-3, 0}, 0);
    level.AddCharacter<Zombie>("Zombie", {3, 0}, 0);
    Pin* pin = level.AddPin("Pin", {0, 3}, {3, 3});
    level.AddPin("Other", {0, 6}, {3, 6});
    level.game->autoCheckLose = false;
    level.Begin();
    engine::Destroy(gone->GetNode());
    engine::Destroy(pin->GetNode());
    level.Step();
    level.game->TriggerPinAction();
    level.game->TriggerPinRunning();
    level.Step(5);
    EXPECT_EQ(level.game->pulledNumber, 1);
    // Four items were added; the zombie and the pin Other remain.
    EXPECT_EQ(level.game->gameItems.size(), 2u) << "the destroyed items are dropped";
}

}  // namespace
