// Hazards in small levels built in code with the game's own templates: the laser and its mirrors,
// the guns, bombs, spikes, the saw, heavy obstacles, the spring wall and the toilet character.
#include <gtest/gtest.h>

#include "GameTemplates.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "games/pullpin/MirrorPin.h"
#include "games/pullpin/ToiletChar.h"
#include "games/pullpin/hazards/BoucingWall.h"
#include "games/pullpin/hazards/Bomb.h"
#include "games/pullpin/hazards/FireGun.h"
#include "games/pullpin/hazards/FreezeGun.h"
#include "games/pullpin/hazards/GroundSkipes.h"
#include "games/pullpin/hazards/LaserDuck.h"
#include "games/pullpin/hazards/ObstacleItem.h"
#include "games/pullpin/hazards/SpinSaw.h"

using namespace PullThePinGame;
using STATE = Character::STATE;

namespace {

// Characters in these tests stand on the ground's top face. The laser does its work during a level
// step, so each test builds its scene, begins the level, steps it and then reads the line the duck
// drew.
class LaserTest : public testing::Test {
protected:
    // Ground takes a centre and a full size: centred at y -0.5 and 1 high, the slab has its top at
    // y 0, the height at which the characters are placed.
    LaserTest() { level.Ground({0, -0.5f}, {40, 1}); }

    // A duck whose eye is at `eye`, shooting right; its own box sits below the beam's line.
    LaserDuck* AddDuck(glm::vec2 eye) {
        // The node goes 0.3 to the left of the wanted eye, and the eye point's local x of 0.3
        // below makes up for it: for an eye at (-4, 0.5) the node stands at (-4.3, 0.5). Change
        // both numbers together.
        LaserDuck* duck = templates.Place<LaserDuck>(level, "LaserDuck", eye - glm::vec2(0.3f, 0));
        // With the box at its normal height, a beam coming back along its own line would strike
        // the duck. The test that wants this sets the offset back to zero.
        duck->GetNode()->GetComponent<engine::BoxCollider2D>()->offset = {0, -1};
        duck->eyePoint->SetLocalPosition({0.3f, 0, 0});
        return duck;
    }
    // A mirror whose glass faces along normalDegrees (the glass runs across it).
    MirrorPin* AddMirror(glm::vec2 at, float normalDegrees) {
        MirrorPin* mirror = templates.Place<MirrorPin>(level, "Mirror", at);
        // Centring the display on its node puts the glass exactly at `at`, so the tests can work
        // out the beam's corner points from that position.
        mirror->display->SetLocalPosition({0, 0, 0});
        // The angle is that of the normal, counted from +x: 0 faces right and 180 faces left. At
        // 45 the normal is (0.707, 0.707), and a beam going (1, 0) leaves along d - 2(d·n)n = (0,
        // -1), straight down.
        mirror->display->FindChild("Glass")->SetLocalEulerAngles({0, 0, normalDegrees});
        return mirror;
    }
    // The points run from the eye through one point for each mirror met to the place where the
    // beam ends, so a beam with n bounces has n + 2 points. It is a reference to the live line, so
    // what it shows changes with the next step.
    const std::vector<glm::vec3>& Beam(const LaserDuck* duck) const { return duck->rayLine->positions; }

    PullPinLevel level;
    GameTemplates templates;
};

TEST_F(LaserTest, TheBeamKillsEveryCharacterItCrossesInOneFrameAndStopsAtTheFirstWall) {
    // At a height of 0.5 the beam runs through the bodies of characters that stand on y 0.
    LaserDuck* duck = AddDuck({-4, 0.5f});
    auto* near = level.AddCharacter<Zombie>("Near", {-2, 0}, 0);
    auto* far = level.AddCharacter<Human>("Far", {0, 0}, 0);
    // The wall is 0.5 wide around x 2.25, so its left face is at x 2. That is where the beam must
    // end, short of the character at x 4.
    level.Ground({2.25f, 1}, {0.5f, 2});
    auto* behind = level.AddCharacter<Zombie>("Behind", {4, 0}, 0);
    level.game->autoCheckLose = false;
    level.Begin();
    level.Step();
    EXPECT_EQ(near->state, STATE::DEAD);
    EXPECT_EQ(far->state, STATE::DEAD);
    EXPECT_NE(behind->state, STATE::DEAD);
    ASSERT_EQ(Beam(duck).size(), 2u);
    EXPECT_NEAR(Beam(duck)[1].x, 2, 1e-3f) << "ends on the wall's face";
    EXPECT_TRUE(duck->sparkFX->IsPlaying());
}

TEST_F(LaserTest, ASegmentThatMeetsNothingRunsItsFullLengthWithoutSparks) {
    // At a height of 3 the beam runs parallel to the ground and there is nothing else in the level
    // to stop it.
    LaserDuck* duck = AddDuck({-4, 3});
    level.Begin();
    level.Step();
    ASSERT_EQ(Beam(duck).size(), 2u);
    EXPECT_NEAR(glm::distance(Beam(duck)[1], Beam(duck)[0]), duck->RAYCAST_LENGTH, 1e-3f);
    EXPECT_FALSE(duck->sparkFX->IsPlaying());
}

TEST_F(LaserTest, AMirrorBendsTheBeamAndAMirrorMovedAwayTakesItsPointWithItAtOnce) {
    // The beam leaves at height 2, turns at the mirror above x 0 and falls onto the zombie
    // standing there. The expected points are the eye, the glass and the ground, hence three.
    LaserDuck* duck = AddDuck({-3, 2});
    MirrorPin* mirror = AddMirror({0, 2}, 45);  // sends a beam from the left straight down
    auto* below = level.AddCharacter<Zombie>("Below", {0, 0}, 0);
    level.Begin();
    level.Step();
    ASSERT_EQ(Beam(duck).size(), 3u);
    EXPECT_NEAR(Beam(duck)[1].y, 2, 1e-3f);
    EXPECT_NEAR(Beam(duck)[2].x, Beam(duck)[1].x, 1e-3f) << "straight down";
    EXPECT_NEAR(Beam(duck)[2].y, 0, 1e-3f) << "through the hero, onto the ground";
    EXPECT_EQ(below->state, STATE::DEAD);

    // The position is local to the mirror's node at height 2, so the glass is now at 3.5 and the
    // beam passes under it. A single step must drop the corner point, which shows that the line is
    // rebuilt and keeps no point from the frame before.
    mirror->display->SetLocalPosition({0, 1.5f, 0});
    level.Step();
    ASSERT_EQ(Beam(duck).size(), 2u);
    EXPECT_NEAR(Beam(duck)[1].y, 2, 1e-3f);
}

TEST_F(LaserTest, MirrorsFacingEachOtherEndTheBeamAfter32Bounces) {
    // The duck stands between the mirrors, and the returning beam crosses its x on each trip. It
    // survives because AddDuck lowered its box out of the beam's way.
    LaserDuck* duck = AddDuck({-1, 2});
    AddMirror({2, 2}, 180);
    AddMirror({-2.5f, 2}, 0);
    level.Begin();
    level.Step();
    EXPECT_EQ(duck->contactMirrorCount, LaserDuck::MAX_MIRRORS);
    // One point is the eye, MAX_MIRRORS are bounces and one closes the line. Without the limit two
    // facing mirrors would keep the beam going for ever.
    EXPECT_EQ(Beam(duck).size(), static_cast<size_t>(LaserDuck::MAX_MIRRORS) + 2);
    EXPECT_FALSE(duck->IsDeleted());
}

TEST_F(LaserTest, ABeamSentBackIntoItsOwnDuckDestroysIt) {
    LaserDuck* duck = AddDuck({-3, 2});
    // This undoes the lowering done in AddDuck, so the box is on the beam's line again and the
    // mirror at x 1, facing left, returns the beam into it.
    duck->GetNode()->GetComponent<engine::BoxCollider2D>()->offset = {0, 0};
    AddMirror({1, 2}, 180);
    // The reference is taken while the duck exists, because the raw pointer may not be read once
    // the level has removed the node. After the first step the duck is marked deleted but still
    // readable; two steps later the reference must be empty.
    const engine::Ref<LaserDuck> ref(duck);
    level.Begin();
    level.Step();
    EXPECT_TRUE(duck->IsDeleted());
    level.Step(2);
    EXPECT_FALSE(ref) << "the level removed it";
}

// The fire and freeze guns share their shape; the table gives each one's victim state and death time.
struct GunCase {
    // Names the template to place and also serves as the suffix of the test's name.
    const char* gun;
    // What the victim's state reads between the hit and his death, not after it.
    STATE hitState;
    float deathSeconds;
};

// The gun at x -3 fires right at height 0.5 towards a victim at x 1, with a wall between them.
// Each test removes the wall itself, and that is what opens the line of fire.
class GunTest : public testing::TestWithParam<GunCase> {
protected:
    GunTest() {
        level.Ground({0, -0.5f}, {40, 1});
        gun = templates.Place<Gun>(level, GetParam().gun, {-3, 0.5f});
        // The wall covers x -1.65 to -1.35 and heights 0 to 2, so it closes the line at 0.5
        // completely.
        cover = level.Ground({-1.5f, 1}, {0.3f, 2});
        victim = level.AddCharacter<Zombie>("Victim", {1, 0}, 0);
        level.game->autoCheckLose = false;
    }
    PullPinLevel level;
    GameTemplates templates;
    // This pointer dangles once the gun has removed itself. A test that runs that long must check
    // a reference instead.
    Gun* gun = nullptr;
    engine::Node* cover = nullptr;
    Zombie* victim = nullptr;
};

TEST_P(GunTest, ItShootsOnceTheFirstFrameItsLineReachesALivingCharacterAndThenGoesAway) {
    const engine::Ref<Gun> ref(gun);
    level.Begin();
    // Half a second with the victim in line but covered shows that the gun waits and does not
    // spend its shot on the wall.
    level.StepSeconds(0.5f);
    EXPECT_FALSE(gun->isHitSomeThing) << "a wall stands in the line of fire";
    EXPECT_NE(victim->state, STATE::DEAD);

    engine::Destroy(cover);
    level.Step(2);
    EXPECT_TRUE(gun->isHitSomeThing);
    EXPECT_EQ(victim->state, GetParam().hitState);
    // The two waits bracket the moment of death: at 0.1 seconds before the expected time he still
    // lives, and about 0.1 seconds after it he is dead. A change to the death times in Character
    // moves both checks with it.
    level.StepSeconds(GetParam().deathSeconds - 0.1f);
    EXPECT_NE(victim->state, STATE::DEAD);
    level.StepSeconds(0.2f);
    EXPECT_EQ(victim->state, STATE::DEAD);
    level.StepSeconds(Gun::BLAST_TIME + Gun::REMOVE_DELAY);
    EXPECT_FALSE(ref) << "the gun is gone";
    // A removed item must leave the list altogether; an entry left behind with an empty reference
    // would fail here.
    for (const auto& item : level.game->gameItems) EXPECT_TRUE(item) << "and no longer registered";
}

TEST_P(GunTest, ABombInTheLineTakesTheShot) {
    // The bomb at x 0 stands between the gun and the victim at x 1, so it is the first thing in
    // line once the wall is gone.
    auto* bomb = templates.Place<Bomb>(level, "Bomb", {0, 0.3f});
    level.Begin();
    engine::Destroy(cover);
    level.Step(3);
    EXPECT_TRUE(gun->isHitSomeThing);
    EXPECT_TRUE(bomb->isExplode);
    level.StepSeconds(1);
    EXPECT_EQ(victim->state, STATE::IDLE) << "the gun shoots once";
}

// Fire leaves the victim's state at IDLE until FIRE_TIME has run out, so the fire row shows the
// hit by isHitSomeThing and the later death. Freezing has a state of its own and two phases, a
// hold and a death, whose times add up.
INSTANTIATE_TEST_SUITE_P(Guns, GunTest,
                         testing::Values(GunCase{"FireGun", STATE::IDLE, Character::FIRE_TIME},
                                         GunCase{"FreezeGun", STATE::FREEZE,
                                                 Character::FREEZE_HOLD_TIME + Character::FREEZE_DEATH_TIME}),
                         [](const auto& info) { return std::string(info.param.gun); });

// A bomb dropped onto what lies below it.
struct BombCase {
    const char* below;  // template under the falling bomb
    // belowHidden says whether the thing underneath is switched off by the blast, lost whether the
    // blast ends the level in defeat.
    bool belowHidden, lost;
};

class BombTest : public testing::TestWithParam<BombCase> {};

TEST_P(BombTest, ItGoesOffOnSpikesOtherBombsAndTheToiletCharacter) {
    PullPinLevel level;
    GameTemplates templates;
    level.Ground({0, -0.5f}, {40, 1});
    // The untyped Place returns the node, since the three templates do not share one component
    // type to ask for.
    engine::Node* below = templates.Place(level, GetParam().below, {0, 0.3f});
    auto* bomb = templates.Place<Bomb>(level, "Bomb", {0, 2});
    level.Begin();
    level.StepSeconds(1);
    EXPECT_TRUE(bomb->isExplode);
    EXPECT_FALSE(bomb->GetNode()->ActiveSelf());
    // The bomb's own node is inactive by now, so the explosion cannot hang under it and still
    // count as active in the hierarchy. It has to live elsewhere in the scene.
    EXPECT_TRUE(bomb->objExp->ActiveInHierarchy()) << "the explosion shows where the bomb was";
    EXPECT_EQ(!below->ActiveSelf(), GetParam().belowHidden);
    EXPECT_EQ(level.game->HasLost(), GetParam().lost);
    // Spikes and the toilet character have no Bomb, so the lookup gives null and the check is
    // skipped. For two bombs, both must have gone off, not just the falling one.
    if (Bomb* other = below->GetComponent<Bomb>()) {
        EXPECT_TRUE(other->isExplode);
    }
}

INSTANTIATE_TEST_SUITE_P(Below, BombTest,
                         testing::Values(BombCase{"Spikes", true, false}, BombCase{"Bomb", true, false},
                                         BombCase{"ToiletChar", false, true}),
                         [](const auto& info) { return std::string(info.param.below); });

// The parameter is the value given to isDisappear.
class SpikesTest : public testing::TestWithParam<bool> {};

TEST_P(SpikesTest, SpikesKillWhatFallsOnThemAndVanishAfterOneWhenTheyDisappear) {
    PullPinLevel level;
    GameTemplates templates;
    level.Ground({0, -0.5f}, {40, 1});
    auto* spikes = templates.Place<GroundSkipes>(level, "Spikes", {0, 0.15f});
    spikes->isDisappear = GetParam();
    // The two fall from heights 1 and 4 onto the same spot, so the first lands well before the
    // second, and the spikes have time to vanish in between.
    auto* first = level.AddCharacter<Zombie>("First", {0, 1}, 0);
    auto* second = level.AddCharacter<Zombie>("Second", {0, 4}, 0);
    level.game->autoCheckLose = false;
    level.Begin();
    level.StepSeconds(0.5f);
    EXPECT_EQ(first->state, STATE::DEAD);
    EXPECT_EQ(spikes->GetNode()->ActiveSelf(), !GetParam());
    // Two seconds have passed in all, enough for the second to come down. He dies if the spikes
    // are still there and survives if the first one used them up.
    level.StepSeconds(1.5f);
    EXPECT_EQ(second->state == STATE::DEAD, !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Disappear, SpikesTest, testing::Bool());

TEST(SawTest, TheSawRunsItsTrackUpInASecondAndBackInTheNextKillingWhatItTouches) {
    PullPinLevel level;
    GameTemplates templates;
    level.Ground({0, -0.5f}, {40, 1});
    // Place returns the track and the saw is a child of it, so the saw's local height starts from
    // the track and not from the ground.
    engine::Node* track = templates.Place(level, "Saw", {0, 0.3f});
    auto* saw = track->GetComponentInChildren<SpinSaw>();
    // He starts 3 units to the left of the track and his death is checked last, after about four
    // seconds, when the saw's own timing has already been measured.
    auto* walker = level.AddCharacter<Zombie>("Walker", {-3, 0}, 1);
    level.game->autoCheckLose = false;
    level.Begin();
    const float top = saw->movingDistance;
    const auto height = [&] { return saw->GetNode()->LocalPosition().y; };
    level.StepSeconds(0.5f);
    EXPECT_NEAR(height(), top / 2, 0.03f);
    // The total is now 1.02 seconds, just past the turn at one second. The small excess lets
    // isGoingUp flip while the saw is still within 0.03 of the top; the wait of 1.02 below does
    // the same at the bottom.
    level.StepSeconds(0.52f);
    EXPECT_NEAR(height(), top, 0.03f);
    EXPECT_FALSE(saw->isGoingUp) << "at the top it turns down";
    level.StepSeconds(1.02f);
    EXPECT_NEAR(height(), 0, 0.03f);
    EXPECT_TRUE(saw->isGoingUp);
    level.StepSeconds(2);
    EXPECT_EQ(walker->state, STATE::DEAD);
}

// The parameter is the anvil's downward speed.
class AnvilTest : public testing::TestWithParam<float> {};

TEST_P(AnvilTest, AnAnvilKillsOnlyWhenItMovesFasterThan2Point5) {
    PullPinLevel level;
    GameTemplates templates;
    level.Ground({0, -0.5f}, {40, 1});
    auto* victim = level.AddCharacter<Zombie>("Victim", {0, 0}, 0);
    auto* anvil = templates.Place<ObstacleItem>(level, "Anvil", {0, 1.5f});
    level.game->autoCheckLose = false;
    level.Begin();
    // Without gravity the anvil keeps the speed it is given. With it, the slow case would pick up
    // speed on the way down and no longer test a slow contact.
    anvil->body->gravityScale = 0;
    // From height 1.5, half a second at speed 2 brings the anvil down by 1 and at speed 4 by up to
    // 2, so the slow one also gets down to the victim and must leave him alive.
    anvil->body->SetVelocity({0, -GetParam()});
    level.StepSeconds(0.5f);
    EXPECT_EQ(victim->state == STATE::DEAD, GetParam() > ObstacleItem::KILL_SPEED) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnvilTest, testing::Values(2.0f, 4.0f));

// A spring wall standing left of the world's origin, hit from its left: the body goes back left and the
// wall gives way to the right, by 0.1 a kilogram and at most 0.25.
struct SpringCase {
    float mass, recoil;
};

class SpringWallTest : public testing::TestWithParam<SpringCase> {};

TEST_P(SpringWallTest, TheWallPushesABodyBackTheWayItCameAndRecoilsByItsMass) {
    PullPinLevel level;
    GameTemplates templates;
    // The wall's x is negative while the expected recoil is positive, so a direction taken from
    // the sign of the wall's position, and not from where the body is, would fail.
    auto* wall = templates.Place<BoucingWall>(level, "SpringWall", {-5, 0});
    engine::Node* crate = level.Box("Crate", {-6.5f, 0}, {0.5f, 0.5f}, "Default");
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    body->mass = GetParam().mass;
    // No gravity and no rotation keep the crate on a straight horizontal path, so it meets the
    // wall's side squarely.
    body->gravityScale = 0;
    body->fixedRotation = true;
    level.Begin();
    body->SetVelocity({3, 0});
    bool hit = false;
    // The loop stops in the very step in which the ticker starts, because the recoil has to be
    // read before the wall springs back. The limit of 100 steps turns a missed hit into a failed
    // assertion, not an endless loop.
    for (int i = 0; i < 100 && !hit; ++i) {
        level.Step();
        hit = wall->ticker > 0;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(wall->springPos.x, -5 + GetParam().recoil, 1e-4f) << "it gives way to the right";
    EXPECT_GT(wall->GetNode()->Position().x, -5);
    level.Step(2);
    EXPECT_LT(body->Velocity().x, 0) << "pushed away from the wall, not into it";
    // Once the timer has run out the wall must be back at its exact rest, or repeated hits would
    // make it creep.
    level.StepSeconds(BoucingWall::SPRING_TIMER);
    EXPECT_NEAR(wall->GetNode()->Position().x, -5, 1e-4f);
}

// A mass of 1 gives 0.1. A mass of 5 would give 0.5 and is cut to the limit of 0.25, so the rows
// cover both sides of the cap.
INSTANTIATE_TEST_SUITE_P(Masses, SpringWallTest, testing::Values(SpringCase{1, 0.1f}, SpringCase{5, 0.25f}));

// What touches the toilet character, by the lower-cased name of its node and by trigger or collision.
struct ToiletCase {
    const char* name;
    bool trigger;
    BaseGame::BaseGame::RunState result;
    // Whether the thing has been destroyed by the end of the test; the reference to its node is
    // then empty.
    bool swallowed;
};

class ToiletCharTest : public testing::TestWithParam<ToiletCase> {};

TEST_P(ToiletCharTest, WaterWinsFireLosesAndEitherIsSwallowed) {
    PullPinLevel level;
    GameTemplates templates;
    templates.Place(level, "ToiletChar", {0, 0});
    // The thing falls from height 2 by its rigid body. The last argument makes its box a trigger,
    // so both kinds of contact are tried.
    engine::Node* thing = level.Box(GetParam().name, {0, 2}, {0.4f, 0.4f}, "Default", GetParam().trigger);
    thing->AddComponent<engine::Rigidbody2D>();
    const engine::Ref<engine::Node> ref(thing);
    level.Begin();
    level.StepSeconds(1);
    EXPECT_EQ(level.game->runState, GetParam().result);
    EXPECT_EQ(!ref, GetParam().swallowed);
}

using RunState = BaseGame::BaseGame::RunState;
// The names differ in case and in where the word stands: "WaterDrop" begins with it, "BIG WATER"
// ends with it. The match must therefore ignore case and look inside the name. "Rock" holds
// neither word, so it is left alone and the level runs on.
INSTANTIATE_TEST_SUITE_P(
    Things, ToiletCharTest,
    testing::Values(ToiletCase{"WaterDrop", false, RunState::WIN, true}, ToiletCase{"BIG WATER", true, RunState::WIN, true},
                    ToiletCase{"Fireball", false, RunState::LOSE, true}, ToiletCase{"FIRE", true, RunState::LOSE, true},
                    ToiletCase{"Rock", false, RunState::RUNNING, false}));

}  // namespace
