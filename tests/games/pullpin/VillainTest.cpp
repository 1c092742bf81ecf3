// Villains, animals and the spawner with the game's own templates and their animation table: what each
// does to the girl or the hero it sees, and how the level is lost.
#include <set>

#include <gtest/gtest.h>

#include "GameTemplates.h"
#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "framework/characters/HumanAnimationCatcher.h"
#include "framework/helpers/NodePool.h"
#include "games/pullpin/villains/BadBoySpawner.h"
#include "games/pullpin/villains/BullyGuy.h"
#include "games/pullpin/villains/TopHatGuy.h"
#include "support/CapturedLog.h"

using namespace PullThePinGame;
using STATE = Character::STATE;

namespace {

class VillainLevel : public testing::Test {
protected:
    VillainLevel() {
        level.Ground({0, -0.5f}, {40, 1});
        templates.Equip(*level.game);
        level.game->autoCheckLose = false;
    }
    // Steps until the character is in the state, at most four seconds; whether it got there.
    bool StepUntil(const Character* c, STATE wanted) {
        for (int i = 0; i < 200 && c->state != wanted; ++i) level.Step();
        return c->state == wanted;
    }
    // A character of the template standing still with its feet at x.
    Character* Add(const std::string& name, float x) {
        Character* c = templates.AddCharacter<Character>(level, name, {x, 0});
        if (c) c->speed = 0;
        return c;
    }
    // The level begins, and everyone looks around as after a pin action.
    void BeginAndLook() {
        level.Begin();
        level.game->TriggerPinAction();
    }
    // Steps until the level ends, at most maxSeconds; the seconds it took.
    float SecondsToEnd(float maxSeconds) {
        int steps = 0;
        const int limit = static_cast<int>(maxSeconds / PullPinLevel::STEP);
        for (; steps < limit && !level.game->HasEnd(); ++steps) level.Step();
        return steps * PullPinLevel::STEP;
    }

    PullPinLevel level;
    GameTemplates templates;
};

// A villain two and a half units right of the girl or the hero, who stands still. What it does to the
// victim is a state the victim goes through; NONE: it was turned into something.
struct SightCase {
    const char* villain;
    const char* victim;
    bool lost;
    STATE victimGoesThrough;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.villain << " sees the " << c.victim; }

class VillainSightTest : public VillainLevel, public testing::WithParamInterface<SightCase> {};

TEST_P(VillainSightTest, WhatAVillainDoesToWhomItSeesAndWhetherTheLevelIsLost) {
    const engine::Ref<Character> victim(Add(GetParam().victim, -1));
    Add(GetParam().villain, 1.5f);
    BeginAndLook();
    std::set<STATE> went;
    for (int i = 0; i < 200 && !level.game->HasEnd(); ++i) {
        level.Step();
        if (victim) went.insert(victim->state);
    }
    EXPECT_EQ(level.game->HasLost(), GetParam().lost);
    if (GetParam().victimGoesThrough == STATE::NONE) EXPECT_FALSE(victim && victim->GetNode()->ActiveSelf());
    else EXPECT_TRUE(went.contains(GetParam().victimGoesThrough));
}

INSTANTIATE_TEST_SUITE_P(
    Villains, VillainSightTest,
    testing::Values(SightCase{"BullyGuy", "Girl", true, STATE::DETECTED},    // chased, grabbed, carried off
                    SightCase{"BullyGuy", "Zombie", false, STATE::PANIC},     // a booger
                    SightCase{"FootballPlayer", "Zombie", true, STATE::IN_PAIN},
                    SightCase{"FootballPlayer", "Girl", true, STATE::DETECTED},
                    SightCase{"Prisoner", "Zombie", true, STATE::DEAD},       // chased and punched
                    SightCase{"Solider", "Girl", true, STATE::DETECTED},
                    SightCase{"MadScientist", "Girl", true, STATE::NONE},     // a duck
                    SightCase{"MadScientist", "Zombie", true, STATE::NONE},
                    SightCase{"TopHatGuy", "Zombie", true, STATE::NONE},      // a fat man
                    SightCase{"TopHatGuy", "Girl", false, STATE::SLAP}));     // a heart, and a slap

TEST_F(VillainLevel, AGrabbedGirlIsCarriedOffInHisHandsAndTheLevelLostASecondAfterTheGrab) {
    Character* girl = Add("Girl", -1);
    auto* bully = static_cast<Villain*>(Add("BullyGuy", 1.5f));
    BeginAndLook();
    EXPECT_EQ(bully->state, STATE::CHASING);
    EXPECT_FLOAT_EQ(bully->speed, bully->startSpeed * Villain::CHASE_SPEED);
    ASSERT_TRUE(StepUntil(bully, STATE::GRAB));
    const float lostAfter = SecondsToEnd(3);
    EXPECT_NEAR(lostAfter, Villain::FINISH_TIMER, 0.05f);
    EXPECT_TRUE(girl->display->IsChildOf(bully->dummyParents.Get()));
}

TEST_F(VillainLevel, TheSuitorsHeartGoesInHisHandAndHerSlapLandsOnHim) {
    Character* girl = Add("Girl", -1);
    auto* suitor = static_cast<TopHatGuy*>(Add("TopHatGuy", 1.5f));
    BeginAndLook();
    ASSERT_TRUE(StepUntil(suitor, STATE::GIVE));
    EXPECT_NE(suitor->dummyParents->FindChild("Heart"), nullptr);
    const int hits = HapticFeedback::Of(level.world).RequestCount(UIFeedbackType::ImpactMedium);
    level.StepSeconds(1.5f);
    EXPECT_EQ(girl->state, STATE::SLAP);
    EXPECT_EQ(HapticFeedback::Of(level.world).RequestCount(UIFeedbackType::ImpactMedium), hits + 1);
    EXPECT_EQ(suitor->state, STATE::GIVE) << "he keeps his pose";
}

TEST_F(VillainLevel, TiedCharactersAreNeverChasedNorAttacked) {
    Character* girl = Add("Girl", -1);
    girl->tieState = Character::TIED_STATE::HANGING_TIED;
    Character* bully = Add("BullyGuy", 1.5f);
    Character* scientist = Add("MadScientist", -3.5f);
    BeginAndLook();
    level.StepSeconds(2);
    EXPECT_EQ(bully->state, STATE::IDLE);
    EXPECT_EQ(scientist->state, STATE::IDLE);
    EXPECT_FALSE(level.game->HasEnd());
}

// The grab frame of a grab whose girl is gone: a guarded grabber says so and loses at once, the
// prisoner leaves it to the grab's own loss a second after it began.
struct CarryCase {
    const char* grabber;
    bool logged;
    float lostAfter;  // seconds after the grab began
};

class CarryTest : public VillainLevel, public testing::WithParamInterface<CarryCase> {};

TEST_P(CarryTest, AGirlGoneBeforeTheGrabFrameIsNeverTouched) {
    Character* girl = Add("Girl", -1);
    Character* grabber = Add(GetParam().grabber, 1.5f);
    BeginAndLook();
    ASSERT_TRUE(StepUntil(grabber, STATE::GRAB));
    engine::Destroy(girl->GetNode());
    CapturedLog log;
    EXPECT_NEAR(SecondsToEnd(3), GetParam().lostAfter, 0.05f);
    EXPECT_TRUE(level.game->HasLost());
    EXPECT_EQ(log.Contains("[Tarvex]"), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Grabbers, CarryTest,
                         testing::Values(CarryCase{"Solider", true, 0.3f}, CarryCase{"Prisoner", false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.grabber); });

TEST_F(VillainLevel, TheEndOfTheGiftWithTheGirlGoneDoesNothing) {
    Character* girl = Add("Girl", -1);
    auto* suitor = static_cast<TopHatGuy*>(Add("TopHatGuy", 1.5f));
    BeginAndLook();
    ASSERT_TRUE(StepUntil(suitor, STATE::GIVE));
    engine::Destroy(girl->GetNode());
    level.StepSeconds(2);
    EXPECT_FALSE(suitor->target);
    EXPECT_FALSE(level.game->HasEnd());
}

// Two animals meet: one walks into the other, which stands still.
struct MaulCase {
    const char* walker;
    const char* standing;
    bool killed;  // the one standing
};

void PrintTo(const MaulCase& c, std::ostream* out) { *out << c.walker << " meets " << c.standing; }

class AnimalTest : public VillainLevel, public testing::WithParamInterface<MaulCase> {};

TEST_P(AnimalTest, AnAnimalMaulsOnlyWhatItCanBeatAndWalksOnAfterwards) {
    Character* standing = Add(GetParam().standing, -1);
    Character* walker = Add(GetParam().walker, 2);
    walker->speed = 1;
    walker->direction = {-1, 0};
    level.Begin();
    level.StepSeconds(4);
    EXPECT_EQ(standing->state == STATE::DEAD, GetParam().killed);
    if (GetParam().killed) {
        EXPECT_EQ(walker->state, STATE::WALK) << "back on its way a second after the maul";
    }
}

INSTANTIATE_TEST_SUITE_P(Animals, AnimalTest,
                         testing::Values(MaulCase{"Bear", "Tiger", true}, MaulCase{"Tiger", "Bear", false},
                                         MaulCase{"Tiger", "BullyGuy", true}, MaulCase{"Pet", "Zombie", false}));

TEST_F(VillainLevel, AVictimSeenByAnAnimalPanicsAndTurnsItsBack) {
    Character* hero = Add("Zombie", -1);
    hero->direction = {1, 0};
    Character* tiger = Add("Tiger", 2);
    BeginAndLook();
    EXPECT_EQ(tiger->state, STATE::CHASING);
    EXPECT_EQ(hero->state, STATE::PANIC);
    EXPECT_EQ(hero->direction, glm::vec2(-1, 0)) << "away from the tiger";
}

TEST_F(VillainLevel, ThePetIsATargetReachingItWinsAndItsDeathLoses) {
    Add("Pet", -2);
    Character* hero = Add("Zombie", 0);
    hero->speed = 1;
    hero->direction = {-1, 0};
    level.Begin();
    EXPECT_EQ(level.game->maxTarget, 1);
    SecondsToEnd(4);
    EXPECT_TRUE(level.game->HasWon());

    PullPinLevel second;
    second.Ground({0, -0.5f}, {40, 1});
    templates.AddCharacter<Character>(second, "Pet", {-2, 0});
    Character* tiger = templates.AddCharacter<Character>(second, "Tiger", {1, 0});
    tiger->speed = 1;
    tiger->direction = {-1, 0};
    second.Begin();
    second.StepSeconds(4);
    EXPECT_TRUE(second.game->HasLost());
}

class SpawnerTest : public VillainLevel {
protected:
    // A spawner under the characters parent, its data set before it is created, as a level file does.
    BadBoySpawner* AddSpawner(std::initializer_list<const char*> kinds, float speed) {
        engine::Node* node = level.charactersParent->CreateChild("Spawner");
        node->SetActive(false);
        auto* spawner = node->AddComponent<BadBoySpawner>();
        for (const char* kind : kinds) spawner->badBoyPref.emplace_back(templates.Template(kind));
        spawner->speed = speed;
        node->SetActive(true);
        return spawner;
    }
};

TEST_F(SpawnerTest, ItPlacesOneVillainOfItsListAtItsSpeedDrawnAtRandom) {
    std::set<std::string> drawn;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        PullPinLevel one;
        one.world.GetRandom().Seed(seed);
        engine::Node* node = one.charactersParent->CreateChild("Spawner");
        node->SetActive(false);
        auto* spawner = node->AddComponent<BadBoySpawner>();
        for (const char* kind : {"BullyGuy", "Prisoner", "Tiger"}) spawner->badBoyPref.emplace_back(templates.Template(kind));
        spawner->speed = 0.75f;
        node->SetActive(true);
        ASSERT_TRUE(spawner->badBoy);
        EXPECT_EQ(node->ChildCount(), 1u);
        EXPECT_FLOAT_EQ(spawner->badBoy->speed, 0.75f);
        drawn.insert(spawner->badBoy->GetNode()->Name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"BullyGuy", "Prisoner", "Tiger"}));
}

TEST_F(SpawnerTest, TheLevelRegistersAndBeginsTheSpawnedVillainOnce) {
    BadBoySpawner* spawner = AddSpawner({"BullyGuy"}, 0);
    level.Begin();
    Character* bully = spawner->badBoy.Get();
    ASSERT_NE(bully, nullptr);
    int entries = 0;
    for (const auto& item : level.game->gameItems) entries += item.Get() == bully;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(level.game->characters.size(), 1u);
    // Listening twice to its relay would throw twice.
    bully->animator->GetNode()->GetComponent<Characters::HumanAnimationCatcher>()->OnThrowEvent();
    ASSERT_TRUE(level.game->boogerPool);
    EXPECT_EQ(level.game->boogerPool->activeGroup.size(), 1u);
}

TEST_F(SpawnerTest, AnEmptyListPlacesNothing) {
    BadBoySpawner* spawner = AddSpawner({}, 1);
    level.Begin();
    EXPECT_FALSE(spawner->badBoy);
    EXPECT_EQ(spawner->GetNode()->ChildCount(), 0u);
    EXPECT_TRUE(level.game->characters.empty());
}

}  // namespace
