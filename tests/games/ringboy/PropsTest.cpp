// The props of the stealth levels: buttons and what they switch (a laser that kills guards, a door),
// and roofs that hide while the boy is under them.
#include <gtest/gtest.h>

#include "StealthArena.h"
#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "games/ringboy/ActiveButton.h"
#include "games/ringboy/Ceiling.h"
#include "games/ringboy/Enemy.h"
#include "games/ringboy/LazerCamera.h"
#include "games/ringboy/LockedDoor.h"

using namespace RingBoyGame;

namespace {

// A body on the boy's layer that a test moves by hand; moving as the boy does, under its own velocity
// (floating, so the floor does not hold it back).
engine::Node* Walker(StealthArena& arena, const char* name, glm::vec3 at) {
    engine::Node* node = arena.scene->CreateNode(name);
    node->SetLayer(arena.Layer("Character"));
    node->SetPosition(at);
    node->AddComponent<engine::Rigidbody3D>()->SetUseGravity(false);
    auto* sphere = node->AddComponent<engine::SphereCollider3D>();
    sphere->SetRadius(0.2f);
    // Raised half a unit, the sphere spans heights 0.3 to 0.7, clear of a floor at height 0 and
    // high enough to stop the laser's beam.
    sphere->SetCenter({0, 0.5f, 0});
    return node;
}

// Requests are read from the arena's own world, so a test sees only the taps its own props asked
// for.
int Haptics(StealthArena& arena, UIFeedbackType type) { return HapticFeedback::Of(arena.world).RequestCount(type); }

// A arrives, B joins, A leaves, B leaves. Only the first arrival and the last departure may switch
// the button; the single tap of each kind at the end shows that the two moves between them neither
// pressed nor released it again.
TEST(Buttons, AHoldButtonIsPressedFromTheFirstArrivalToTheLastDeparture) {
    StealthArena arena;
    auto* button = arena.Place<HoldButton>("HoldButton", {6, 0, 6});
    arena.Start();
    engine::Node* a = Walker(arena, "A", {2, 0, 2});
    engine::Node* b = Walker(arena, "B", {3, 0, 2});
    // The walkers are teleported, and the button learns of that only while frames run, so two
    // frames follow each move before any state is read.
    arena.Frames(2);
    a->SetPosition({6, 0, 6});
    arena.Frames(2);
    EXPECT_TRUE(button->isActive);
    EXPECT_EQ(button->count, 1);
    EXPECT_TRUE(button->animator->GetBool("pressed"));
    // B has to arrive while A is still there: if any departure released the button, it would go up
    // when A leaves below.
    b->SetPosition({6.2f, 0, 6});
    arena.Frames(2);
    a->SetPosition({2, 0, 2});
    arena.Frames(2);
    EXPECT_TRUE(button->isActive) << "one is still on it";
    b->SetPosition({3, 0, 2});
    arena.Frames(2);
    EXPECT_FALSE(button->isActive);
    EXPECT_EQ(button->count, 0);
    EXPECT_FALSE(button->animator->GetBool("pressed"));
    // Without items it still taps the phone: once on the press, once on the release.
    EXPECT_EQ(Haptics(arena, UIFeedbackType::Selection), 1);
    EXPECT_EQ(Haptics(arena, UIFeedbackType::ImpactLight), 1);
}

// The count must not go below zero. If the uncounted exit took it from 0 to -1, the next arrival
// would bring it to 0 instead of 1 and the button would stay up.
TEST(Buttons, AHoldButtonLeftByABodyItNeverCountedStillPressesAgain) {
    StealthArena arena;
    auto* button = arena.Place<HoldButton>("HoldButton", {6, 0, 6});
    engine::Node* early = Walker(arena, "Early", {6, 0, 6});
    arena.Start(3);  // it steps on before the game has begun, when the button takes no notice
    EXPECT_FALSE(button->isActive);
    early->SetPosition({2, 0, 2});
    arena.Frames(2);
    EXPECT_EQ(button->count, 0) << "an exit it never counted takes nothing off";
    early->SetPosition({6, 0, 6});
    arena.Frames(2);
    EXPECT_TRUE(button->isActive);
    early->SetPosition({2, 0, 2});
    arena.Frames(2);
    EXPECT_FALSE(button->isActive) << "and the one who pressed it releases it";
}

TEST(Buttons, AOneTimeButtonStaysPressed) {
    StealthArena arena;
    auto* button = arena.Place<OneTimeButton>("OneTimeButton", {6, 0, 6});
    arena.Start();
    engine::Node* a = Walker(arena, "A", {2, 0, 2});
    arena.Frames(2);
    // The second trip proves that a repeated arrival neither toggles the button nor taps the phone
    // again; the state is read after the walker has left, when a hold button would be up.
    for (int trip = 0; trip < 2; ++trip) {
        a->SetPosition({6, 0, 6});
        arena.Frames(2);
        a->SetPosition({2, 0, 2});
        arena.Frames(2);
        EXPECT_TRUE(button->isActive);
    }
    EXPECT_EQ(Haptics(arena, UIFeedbackType::Selection), 1);
    EXPECT_EQ(Haptics(arena, UIFeedbackType::ImpactLight), 0);
}

// A guard patrolling over a turn button switches the door it opens; the boy walking over it switches
// it back.
TEST(Buttons, ATurnButtonTogglesForGuardsAndTheBoyAlike) {
    StealthArena arena;
    auto* button = arena.Place<TurnButton>("TurnButton", {6, 0, 3});
    auto* door = arena.Place<LockedDoor>("LockedDoor", {3, 0, 9});
    button->items = {door};
    auto* guard = arena.Place<Enemy>("Guard", {6, 0, 1});
    // With two points the guard crosses the button at z = 3 on its way to z = 5 and again on its
    // way back to z = 1, which gives one press and one release.
    guard->patrolPath = arena.Route({{6, 0, 1}, {6, 0, 5}});
    arena.Start();
    // Taken while the door is still closed, as the base for both later checks: open is this plus
    // openOffset, closed is exactly this again.
    const glm::vec3 shut = door->panel->LocalPosition();
    ASSERT_TRUE(arena.SecondsUntil(2, [&] { return button->isActive; }));
    EXPECT_TRUE(door->animator->GetBool("open"));
    // The comparison that follows is exact, so the panel must have arrived at its end position
    // within this time, not just be close to it.
    arena.Seconds(0.6f);
    EXPECT_EQ(door->panel->LocalPosition(), shut + door->openOffset);
    // Off the button, then back over it on the way back: pressed again means released.
    ASSERT_TRUE(arena.SecondsUntil(4, [&] { return !button->isActive; }));
    EXPECT_FALSE(door->animator->GetBool("open"));
    guard->TriggerDead();  // it keeps off the button from here on
    arena.Seconds(0.6f);
    EXPECT_EQ(door->panel->LocalPosition(), shut);
    engine::Node* boy = Walker(arena, "Boy", {9, 0, 3});
    arena.Frames(2);
    boy->SetPosition({6, 0, 3});
    arena.Frames(2);
    // The third switch in a row: on by the guard, off by the guard, on by the boy.
    EXPECT_TRUE(button->isActive);
}

// A laser wired to a one-time button, with a guard whose walk from z = 9 to z = 2 crosses the
// beam. The presser waits away from both, so the laser stays off until a test moves the presser
// onto the button or calls TriggerActive itself.
struct LaserRoom {
    StealthArena arena;
    LazerCamera* laser;
    OneTimeButton* button;
    Enemy* guard;
    engine::Node* presser;

    LaserRoom() {
        // The beam looks east along z = 6, across the guard's north-south walk.
        laser = arena.Place<LazerCamera>("Laser", {2, 0, 6}, 90);
        button = arena.Place<OneTimeButton>("OneTimeButton", {2, 0, 2});
        button->items = {laser};
        guard = arena.Place<Enemy>("Guard", {5, 0, 9});
        guard->patrolPath = arena.Route({{5, 0, 9}, {5, 0, 2}});
        arena.Start();
        presser = Walker(arena, "Presser", {9, 0, 1});
    }
    engine::Node* Line() const { return laser->rayLine->GetNode(); }
};

// The line holds world positions while points holds the same beam in the laser's own frame, hence
// the TransformPoint before comparing. Both are already filled at full length although the line is
// hidden.
TEST(Laser, IsOffAtStartAndReachesItsFullLengthInItsOwnFrameUntilItHits) {
    LaserRoom room;
    EXPECT_FALSE(room.laser->isActive);
    EXPECT_FALSE(room.Line()->ActiveSelf());
    ASSERT_EQ(room.laser->points.size(), 2u);
    const glm::vec3 from = room.laser->endPoint->Position();
    const glm::vec3 along = room.laser->GetNode()->Forward();
    EXPECT_LT(glm::distance(room.laser->rayLine->positions[0], from), 1e-4f);
    EXPECT_LT(glm::distance(room.laser->rayLine->positions[1], from + along * LazerCamera::MAX_RAY_DISTANCE), 1e-4f);
    EXPECT_LT(glm::distance(room.laser->GetNode()->TransformPoint(room.laser->points[1]), room.laser->rayLine->positions[1]), 1e-4f);
}

TEST(Laser, KillsAGuardThatWalksIntoItOnceAndThenShinesThroughIt) {
    LaserRoom room;
    room.presser->SetPosition({2, 0, 2});
    room.arena.Frames(2);
    ASSERT_TRUE(room.laser->isActive);
    EXPECT_TRUE(room.Line()->ActiveSelf());
    ASSERT_TRUE(room.arena.SecondsUntil(5, [&] { return room.guard->state == Enemy::State::DEAD; }));
    // Read in the very frame the guard is found dead, because two frames later the beam has
    // already passed on.
    const glm::vec3 end = room.laser->rayLine->positions[1];
    // The beam comes from the west and the guard walks along x = 5, so an end a little short of 5
    // lies on its near side.
    EXPECT_GT(end.x, 4.65f) << "the beam ends on the guard it hit, on the side it came from";
    EXPECT_LT(end.x, 5.0f);
    EXPECT_TRUE(room.laser->pHitFX->IsPlaying());
    EXPECT_NEAR(room.laser->pHitFX->GetNode()->Position().x, end.x, 1e-4f);
    room.arena.Frames(2);
    // 2.3 is the x where the beam starts: the laser stands at 2 and its endPoint is 0.3 ahead of
    // it. The dead guard has moved to the Ghost layer, which does not stop the beam.
    EXPECT_NEAR(room.laser->rayLine->positions[1].x, 2.3f + LazerCamera::MAX_RAY_DISTANCE, 1e-3f)
        << "the dead guard no longer stops it, and nothing else within reach does";
    EXPECT_FALSE(room.laser->pHitFX->IsPlaying());
    EXPECT_EQ(room.guard->state, Enemy::State::DEAD);
}

TEST(Laser, SwitchedOffItHidesAndStopsAndSwitchedOnItCastsAgain) {
    LaserRoom room;
    room.presser->SetPosition({4, 0, 6});
    room.laser->TriggerActive();
    room.arena.Frames(2);
    EXPECT_TRUE(room.laser->pHitFX->IsPlaying());
    room.laser->TriggerDeactive();
    // No frame runs between the call and these checks, so TriggerDeactive has to hide the line and
    // stop the effect itself.
    EXPECT_FALSE(room.Line()->ActiveSelf());
    EXPECT_FALSE(room.laser->pHitFX->IsPlaying());
    // The boy's layer blocks the beam but is not hurt by it.
    room.presser->SetPosition({3.5f, 0, 6});
    room.arena.Frames(2);
    // The walker's sphere has a radius of 0.2, so the last cast ended at 4 - 0.2 = 3.8. A new cast
    // would give 3.5 - 0.2 = 3.3, which is expected only once the laser is on again.
    EXPECT_NEAR(room.laser->rayLine->positions[1].x, 3.8f, 0.05f) << "off: it casts nothing";
    room.laser->TriggerActive();
    room.arena.Frames(2);
    EXPECT_TRUE(room.Line()->ActiveSelf());
    EXPECT_NEAR(room.laser->rayLine->positions[1].x, 3.3f, 0.05f) << "on the walker's sphere";
}

TEST(Ceiling, HidesItsRoofWhileTheBoyIsUnderIt) {
    StealthArena arena;
    engine::Node* roofed = arena.Place("Ceiling", {6, 0, 6}, {3, 1, 3});
    auto* ceiling = roofed->GetComponent<Ceiling>();
    arena.Start();
    // Hiding switches off the node that holds the mesh renderer, so that node's active flag is
    // what the test watches.
    engine::Node* roof = ceiling->meshRenderer->GetNode();
    engine::Node* boy = Walker(arena, "Boy", {1, 0, 1});
    arena.Frames(2);
    EXPECT_TRUE(roof->ActiveSelf());
    boy->SetPosition({6.5f, 0, 6});
    arena.Frames(2);
    EXPECT_FALSE(roof->ActiveSelf());
    // The exit must still be noticed while the roof is switched off, or it would never come back.
    boy->SetPosition({1, 0, 1});
    arena.Frames(2);
    EXPECT_TRUE(roof->ActiveSelf());
}

}  // namespace
