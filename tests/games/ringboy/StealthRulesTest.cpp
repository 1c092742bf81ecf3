// The rules of a stealth level: steering by drag, the ring and the end zone, the exit elevator's win,
// what loses, and the level's own HUD.
#include <gtest/gtest.h>

#include <string>

#include "StealthArena.h"
#include "StealthScenario.h"
#include "audio/HapticFeedback.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/physics3d/ShapeColliders3D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "framework/characters/EmojiHandler.h"
#include "framework/helpers/MathUtils.h"
#include "games/ringboy/HUD.h"
#include "games/ringboy/RingItem.h"
#include "shell/view/UIManager.h"

using RingBoyGame::Player;

namespace {

glm::vec2 Middle(const engine::World& world) { return engine::Screen::SizeOf(&world) * 0.5f; }

// The screen point whose floor point lies `ground` away from the one under the middle of the screen.
glm::vec2 ScreenFor(StealthScenario& run, glm::vec3 ground) {
    const glm::vec3 at = run.game->GetGroundPosition(Middle(run.world)) + ground;
    return glm::vec2(engine::Camera::Main(run.world)->WorldToScreenPoint(at));
}

int Haptics(engine::World& world, UIFeedbackType type) { return HapticFeedback::Of(world).RequestCount(type); }

TEST(Steering, ADragBuildsUpVelocityUpToTopSpeedAHeldFingerKeepsItAndLiftingItStops) {
    StealthScenario run("RingBoy01");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.UntilSteerable());
    Player& boy = run.Boy();
    const glm::vec2 middle = Middle(run.world);
    // A quarter of a unit to the east: four times that as velocity, under the top speed.
    run.Finger().PressScreen(middle).DragToScreen(ScreenFor(run, {0.25f, 0, 0}), 1);
    run.Frames(3);
    EXPECT_TRUE(run.game->isDragging);
    EXPECT_NEAR(boy.dragVelocity.x, 0.25f * boy.moveScale, 1e-3f);
    EXPECT_NEAR(boy.dragVelocity.z, 0, 1e-3f);
    // Held still, the finger adds nothing (the camera follows the boy, and drag points are his).
    run.Frames(10);
    EXPECT_NEAR(boy.dragVelocity.x, 0.25f * boy.moveScale, 1e-3f);
    EXPECT_TRUE(boy.isRunning);
    // A long drag north is capped at the top speed, turned toward where it adds up to.
    run.Finger().DragToScreen(ScreenFor(run, {0.25f, 0, 3}), 2);
    run.Frames(3);
    EXPECT_NEAR(glm::length(boy.dragVelocity), boy.speed, 1e-3f);
    EXPECT_GT(boy.dragVelocity.z, 2.5f);
    const glm::vec3 before = boy.GetPosition();
    run.Seconds(0.5f);
    EXPECT_NEAR(glm::distance(boy.GetPosition(), before), boy.speed * 0.5f, 0.15f);
    EXPECT_NEAR(boy.direction, Helpers::MathUtils::NormalizeAngle(glm::degrees(std::atan2(boy.dragVelocity.x, boy.dragVelocity.z))), 1)
        << "he turns to face where he goes";
    run.Finger().Release();
    run.Frames(3);
    EXPECT_EQ(boy.dragVelocity, glm::vec3(0));
    EXPECT_FALSE(run.game->isDragging);
    EXPECT_LT(glm::length(glm::vec2(boy.body->Velocity().x, boy.body->Velocity().z)), 1e-3f);
    EXPECT_FALSE(boy.isRunning);
    // A second finger steers nothing.
    run.input->Script(1).PressScreen(middle).DragToScreen(ScreenFor(run, {1, 0, 0}), 1).Release();
    run.Frames(4);
    EXPECT_EQ(boy.dragVelocity, glm::vec3(0));
}

// Into the end zone before the ring: only a reminder. The ring, once: the end zone opens. Into the end
// zone again: he walks out and the exit elevator's closing wins, once.
TEST(StealthRules, TheRingOpensTheEndZoneAndTheExitElevatorWinsOnce) {
    StealthScenario run("RingBoy01");
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.UntilSteerable());
    Player& boy = run.Boy();
    auto* bubble = boy.emoji.Get();
    auto* ring = run.ComponentAt<RingBoyGame::RingItem>("Level/Ring");
    const glm::vec3 zone = run.NodeAt("Level/EndZone")->Position();
    const glm::vec3 start = boy.GetPosition();
    run.Seconds(2);  // the entry elevator's reminder is over
    const int taps = Haptics(run.world, UIFeedbackType::ImpactLight);

    boy.SetPosition(zone);
    run.Frames(3);
    EXPECT_EQ(boy.state, Player::State::RUN);
    EXPECT_EQ(Haptics(run.world, UIFeedbackType::ImpactLight), taps + 1);
    EXPECT_TRUE(bubble->spriteRenderer->Enabled());
    EXPECT_EQ(bubble->spriteRenderer->sprite.Get(), bubble->sprites[0].Get()) << "the ring's picture";

    boy.SetPosition(ring->GetNode()->Position());
    run.Frames(3);
    EXPECT_TRUE(ring->isActive);
    EXPECT_TRUE(run.game->isFinished);
    EXPECT_TRUE(boy.canFinish);
    EXPECT_FALSE(ring->display->ActiveSelf());
    boy.SetPosition(start);
    run.Frames(3);
    boy.SetPosition(ring->GetNode()->Position());
    run.Frames(3);
    EXPECT_EQ(Haptics(run.world, UIFeedbackType::Success), 1) << "a second touch does nothing";
    EXPECT_EQ(run.game->targetZoneAnimator->CurrentStateName(), "Open");

    boy.SetPosition(zone);
    ASSERT_TRUE(run.SecondsUntil(1, [&] { return boy.state == Player::State::OUT; }));
    EXPECT_TRUE(boy.body->IsKinematic());
    EXPECT_EQ(run.PlayUntilEnd(8), StealthScenario::RunState::WIN);
    EXPECT_EQ(boy.state, Player::State::ELEVATOR_OUT);
    EXPECT_LT(glm::distance(boy.GetPosition(), run.game->elevatorOut->GetStandPoint()), 1e-4f);
    EXPECT_TRUE(run.game->isReachEndScreen);
    run.game->End();
    EXPECT_EQ(run.game->runState, StealthScenario::RunState::WIN);
}

struct Hazard {
    const char* name;
    const char* tag;
    bool trigger;
};

class WhatLoses : public ::testing::TestWithParam<Hazard> {};

TEST_P(WhatLoses, TouchingItWhileSteeredLosesTheLevel) {
    const Hazard& hazard = GetParam();
    StealthArena arena;
    engine::Node* thing = arena.scene->CreateNode(hazard.name);
    thing->SetTag(hazard.tag);
    thing->SetPosition({6, 0.5f, 6});
    thing->AddComponent<engine::BoxCollider3D>()->SetTrigger(hazard.trigger);
    Player* boy = arena.Boy({2, 0, 2});
    arena.Start();
    arena.Seconds(0.2f);
    EXPECT_EQ(arena.game->runState, BaseGame::BaseGame::RunState::RUNNING);
    boy->SetPosition({6, 0, 5.3f});
    boy->dragVelocity = {0, 0, 1};
    ASSERT_TRUE(arena.SecondsUntil(1, [&] { return arena.game->HasEnd(); }));
    EXPECT_TRUE(arena.game->HasLost());
}

INSTANTIATE_TEST_SUITE_P(StealthRules, WhatLoses,
                         ::testing::Values(Hazard{"Pit", "DeadZone", true}, Hazard{"Spikes", "Obstacle", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the application's view stack: the level shows its HUD when it begins, lights the ring icon when
// the ring is taken, hands it to the replay with the ring dark again, and takes it away when it ends.
TEST(StealthRules, TheLevelsHUDShowsTheRingAndGoesWithTheLevel) {
    engine::World world;
    auto* scenes = world.AddSystem(std::make_unique<engine::SceneManager>(world, GAME_DATA_DIR));
    world.AddSystem(std::make_unique<engine::Screen>());
    world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::SilentAudioBackend>()));
    std::string error;
    ASSERT_NE(scenes->LoadScene("App", &error), nullptr) << error;
    engine::Scene* level = scenes->LoadScene("RingBoy01", &error);
    ASSERT_NE(level, nullptr) << error;
    auto* game = level->FindComponent<RingBoyGame::Game>();
    world.Tick(1.0f / 60);
    game->BeginGame(false);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 60 && !game->hud; ++i) world.Tick(1.0f / 60);
    RingBoyGame::HUD* hud = game->hud.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(ui->ViewAt(UILayer::FOREGROUND, ui->ViewCount(UILayer::FOREGROUND) - 1), hud);
    EXPECT_TRUE(hud->deactiveGroup->ActiveSelf());
    EXPECT_FALSE(hud->activeGroup->ActiveSelf());

    game->ToggleInternalHUD(false);
    EXPECT_FALSE(hud->Content->ActiveSelf());
    game->ToggleInternalHUD(true);
    game->TriggerFinish();
    EXPECT_FALSE(hud->deactiveGroup->ActiveSelf());
    EXPECT_TRUE(hud->activeGroup->ActiveSelf());

    // A replay keeps the HUD on top for the level loaded again, with the ring not taken yet.
    const size_t views = ui->ViewCount(UILayer::FOREGROUND);
    game->EndGame(true);
    engine::Scene* again = scenes->LoadScene("RingBoy01", &error);
    ASSERT_NE(again, nullptr) << error;
    auto* replay = again->FindComponent<RingBoyGame::Game>();
    world.Tick(1.0f / 60);
    replay->BeginGame(true);
    for (int i = 0; i < 60 && !replay->hud; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(replay->hud.Get(), hud);
    EXPECT_EQ(ui->ViewCount(UILayer::FOREGROUND), views);
    EXPECT_TRUE(hud->deactiveGroup->ActiveSelf());
    EXPECT_FALSE(hud->activeGroup->ActiveSelf());

    replay->EndGame(false);
    EXPECT_EQ(replay->hud.Get(), nullptr);
    for (int i = 0; i < 60 && ui->ViewCount(UILayer::FOREGROUND) == views; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(ui->ViewCount(UILayer::FOREGROUND), views - 1);
}

}  // namespace
