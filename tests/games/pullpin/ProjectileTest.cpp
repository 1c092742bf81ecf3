// Thrown objects, launched through the level's throw services with the game's own templates.
#include <gtest/gtest.h>

#include "GameTemplates.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/SubChar.h"
#include "games/pullpin/projectiles/Booger.h"
#include "games/pullpin/projectiles/Football.h"

using namespace PullThePinGame;
using STATE = Character::STATE;

namespace {

// Throws go through the level's own services, which need the templates that Equip hands to the
// game, so Equip comes before any throw. The projectiles come from pools, and the tests pick up
// the one just thrown with Flying.
class ProjectileTest : public testing::Test {
protected:
    ProjectileTest() {
        level.Ground({0, -0.5f}, {40, 1});
        templates.Equip(*level.game);
        level.game->autoCheckLose = false;
        thrower = level.scene->CreateNode("Thrower");
        thrower->SetPosition({-3, 0.5f, 0});
    }
    // The newest projectile handed out by a pool.
    template <class T>
    T* Flying(const std::unique_ptr<Helpers::NodePool>& pool) const {
        // Null if nothing has been thrown from this pool or its projectiles are all back, so
        // callers assert the result before using it.
        if (!pool || pool->activeGroup.empty()) return nullptr;
        engine::Node* node = pool->activeGroup.back().Get();
        return node ? node->GetComponent<T>() : nullptr;
    }
    void ThrowBoogerRight() { level.game->ThrowBooger({-3, 0.5f}, {1, 0, 0}, thrower); }

    PullPinLevel level;
    GameTemplates templates;
    engine::Node* thrower = nullptr;
};

TEST_F(ProjectileTest, ABoogerSticksToTheHeroAndSendsHimIntoAPanicForGood) {
    auto* hero = templates.AddCharacter<Zombie>(level, "Zombie", {1, 0});
    // The hero stands still so that he stays where the booger will pass.
    hero->speed = 0;
    level.Begin();
    ThrowBoogerRight();
    auto* booger = Flying<Booger>(level.game->boogerPool);
    ASSERT_NE(booger, nullptr);
    level.StepSeconds(1);
    EXPECT_TRUE(booger->isHitCharacter);
    EXPECT_EQ(booger->GetNode()->Parent(), hero->boogerDummy.Get());
    EXPECT_EQ(hero->state, STATE::PANIC);
    // Panic takes four times startSpeed. Had it multiplied the current speed, which the test set
    // to 0, he would stay where he is.
    EXPECT_FLOAT_EQ(hero->speed, hero->startSpeed * 4);
    level.StepSeconds(2);
    EXPECT_TRUE(booger->GetNode()->ActiveSelf()) << "a stuck booger stays on him";
}

TEST_F(ProjectileTest, ABoogerOnAnyoneElseHarmsNobodyAndIsBackInItsPoolASecondLater) {
    auto* bully = templates.AddCharacter<Character>(level, "BullyGuy", {1, 0});
    level.Begin();
    ThrowBoogerRight();
    auto* booger = Flying<Booger>(level.game->boogerPool);
    ASSERT_NE(booger, nullptr);
    // Stepping until the flight ends makes the waits below count from the hit itself. The booger
    // must still show 0.1 seconds before DISAPPEAR_TIMER and be back in the pool 0.05 seconds
    // after it.
    for (int i = 0; i < 200 && booger->IsFlying(); ++i) level.Step();
    ASSERT_FALSE(booger->IsFlying());
    EXPECT_EQ(bully->state, STATE::IDLE);
    level.StepSeconds(DissolvingBullet::DISAPPEAR_TIMER - 0.1f);
    EXPECT_TRUE(booger->GetNode()->ActiveSelf());
    level.StepSeconds(0.15f);
    EXPECT_FALSE(booger->GetNode()->ActiveSelf());
    EXPECT_TRUE(level.game->boogerPool->activeGroup.empty());
}

TEST_F(ProjectileTest, AThrowPassesThroughItsThrowerAndTiedCharactersAndFliesOnWhileItMeetsNothing) {
    auto* bully = templates.AddCharacter<Character>(level, "BullyGuy", {-3, 0});
    auto* tied = templates.AddCharacter<Human>(level, "Girl", {-1, 0});
    // Set before Begin, so that she is already tied when the booger reaches her at x -1.
    tied->tieState = Character::TIED_STATE::HANGING_TIED;
    level.Begin();
    // The thrower is the bully's node, and the throw starts inside his body at x -3. Without that
    // exemption it would end there at once.
    level.game->ThrowBooger({-3, 0.5f}, {1, 0, 0}, bully->GetNode());
    auto* booger = Flying<Booger>(level.game->boogerPool);
    ASSERT_NE(booger, nullptr);
    level.StepSeconds(2);
    EXPECT_TRUE(booger->IsFlying());
    // Two seconds at full speed from x -3: any stop or delay at either character would leave it
    // short of this.
    EXPECT_NEAR(booger->GetNode()->Position().x, -3 + 2 * booger->speed, 0.1f);
    EXPECT_EQ(tied->state, STATE::TIE_UP);
}

TEST_F(ProjectileTest, AFootballHurtsWhatItHitsAndBouncesBackBeforeItDissolves) {
    auto* hero = level.AddCharacter<Zombie>("Hero", {1, 0}, 0);
    level.Begin();
    level.game->ThrowFootball({-3, 0.5f}, {1, 0, 0}, thrower);
    auto* ball = Flying<Football>(level.game->footballPool);
    ASSERT_NE(ball, nullptr);
    // In flight the ball is kinematic, moved by its own code; after the hit it becomes dynamic, so
    // that physics can carry the bounce.
    EXPECT_TRUE(ball->body->IsKinematic());
    for (int i = 0; i < 200 && ball->IsFlying(); ++i) level.Step();
    level.Step(2);
    EXPECT_EQ(hero->state, STATE::IN_PAIN);
    EXPECT_TRUE(ball->body->IsDynamic());
    EXPECT_LT(ball->body->Velocity().x, 0) << "it bounces back the way it came";
    // The two colliders change places on the hit: the one that hurts goes off and the one that
    // lies on the ground goes on.
    EXPECT_FALSE(ball->hitCollider->Enabled());
    EXPECT_TRUE(ball->groundCollider->Enabled());
    level.StepSeconds(DissolvingBullet::DISAPPEAR_TIMER);
    EXPECT_FALSE(ball->GetNode()->ActiveSelf());
}

TEST_F(ProjectileTest, AGirlHurtByAFootballLosesTheLevelWhenHerPainIsOver) {
    auto* girl = templates.AddCharacter<Human>(level, "Girl", {1, 0});
    level.Begin();
    level.game->ThrowFootball({-3, 0.5f}, {1, 0, 0}, thrower);
    for (int i = 0; i < 200 && girl->state != STATE::IN_PAIN; ++i) level.Step();
    ASSERT_EQ(girl->state, STATE::IN_PAIN);
    // The loss has to fall between 0.9 and 1.1 seconds after the hit, so it waits for her pain to
    // end and does not come with the hit itself.
    level.StepSeconds(0.9f);
    EXPECT_FALSE(level.game->HasEnd());
    level.StepSeconds(0.2f);
    EXPECT_TRUE(level.game->HasLost());
}

// Poison and sandwiches turn the character they reach; only a girl or hero turned loses the level, once
// the duck or fat man has dissolved (a second after it shows, half a second of dissolving).
struct TurnCase {
    const char* thrown;  // poison or sandwich
    const char* victim;  // template
    bool lost;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.thrown << " at " << c.victim; }

// Takes the level and throw helpers from the plain fixture and adds the parameter, so the setup
// need not be repeated.
class TurnTest : public ProjectileTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TheCharacterTurnsOnceAndOnlyTheGirlsTurnLosesWhenItHasDissolved) {
    auto* victim = templates.AddCharacter<Character>(level, GetParam().victim, {0, 0});
    // The turned character may be destroyed or just switched off. The reference lets the check
    // below accept either without touching a dead pointer.
    const engine::Ref<Character> ref(victim);
    const bool poison = std::string(GetParam().thrown) == "poison";
    level.Begin();
    // Launched where the character stands, so the burst starts inside both its colliders on both sides.
    if (poison) level.game->ThrowPoison({0, 0.5f}, {1, 0, 0}, thrower);
    else level.game->ThrowSandwich({0, 0.5f}, {1, 0, 0}, thrower);
    level.Step(2);
    EXPECT_FALSE(ref && ref->GetNode()->ActiveSelf()) << "turned into something else";
    const auto& pool = poison ? level.game->duckPool : level.game->fatGuyPool;
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->activeGroup.size(), 1u) << "one duck or fat man, however many colliders and rays reached it";
    // The checks stand 0.1 seconds on either side of the end of showing and dissolving, about 1.4
    // and 1.6 seconds after the turn. The girl's loss must not come earlier, and the bully's rows
    // show that none comes at all.
    level.StepSeconds(SubChar::DISPLAY_TIMER + SubChar::DISSOLVE_TIMER - 0.1f);
    EXPECT_FALSE(level.game->HasEnd());
    level.StepSeconds(0.2f);
    EXPECT_EQ(level.game->HasLost(), GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Thrown, TurnTest,
                         testing::Values(TurnCase{"poison", "Girl", true}, TurnCase{"poison", "BullyGuy", false},
                                         TurnCase{"sandwich", "Girl", true}, TurnCase{"sandwich", "Zombie", true},
                                         TurnCase{"sandwich", "BullyGuy", false}));

TEST_F(ProjectileTest, PoisonStopsAtAWall) {
    const engine::Ref<Human> girl(templates.AddCharacter<Human>(level, "Girl", {0, 0}));
    // The wall is 0.06 thick and covers x 0.39 to 0.45, between the girl at 0 and the bully at
    // 0.88. Moving any of the three can take the bully out of reach, and the test would then pass
    // without the wall doing anything.
    level.Ground({0.42f, 0.5f}, {0.06f, 1});
    const engine::Ref<Character> beyond(templates.AddCharacter<Character>(level, "BullyGuy", {0.88f, 0}));
    level.Begin();
    level.game->ThrowPoison({0, 0.5f}, {1, 0, 0}, thrower);
    level.Step(2);
    EXPECT_FALSE(girl && girl->GetNode()->ActiveSelf());
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->GetNode()->ActiveSelf()) << "within reach, but behind the wall";
}

}  // namespace
