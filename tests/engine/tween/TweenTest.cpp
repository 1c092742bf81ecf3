/*
 * Runs tweens in a World with fixed ticks and compares transforms, reported values and callback
 * counts with numbers worked out by hand. A tween is started by a static Tween function, adjusted
 * by chained setters and moved on by World::Tick, while Tweens::For gives the count of those still
 * active in that world. The easing curves are tested first and without a world, since the later
 * expectations build on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float FRAME = 0.1f;

void Ticks(World& world, int count, float dt = FRAME) {
    for (int i = 0; i < count; ++i) world.Tick(dt);
}

}  // namespace

TEST(Ease, CurvesFollowTheirFormulas) {
    // The points sit where the formulas are easy to check: OUT_QUAD at 0.2 is 1 - 0.8 * 0.8 =
    // 0.36, and IN_OUT_CUBIC at 0.25 is 4 * 0.25^3 = 0.0625. OUT_BACK gives more than 1 at 0.5
    // because it overshoots before it settles.
    const struct {
        Ease ease;
        float t;
        float expected;
    } points[] = {
        {Ease::LINEAR, 0.3f, 0.3f},          {Ease::IN_QUAD, 0.5f, 0.25f},      {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::OUT_QUAD, 0.2f, 0.36f},       {Ease::IN_OUT_QUAD, 0.25f, 0.125f}, {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},      {Ease::OUT_CUBIC, 0.5f, 0.875f},   {Ease::IN_OUT_CUBIC, 0.25f, 0.0625f},
        {Ease::OUT_BOUNCE, 0.5f, 0.765625f}, {Ease::IN_OUT_SINE, 0.5f, 0.5f},   {Ease::IN_OUT_SINE, 0.25f, 0.1464466f},
        {Ease::OUT_BACK, 0.5f, 1.0876975f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-6f) << static_cast<int>(p.ease) << " at " << p.t;
    // Whatever a curve does in between, it has to start at 0 and end at 1, or a tween would jump
    // at its start or miss its target.
    for (Ease e : {Ease::LINEAR, Ease::IN_QUAD, Ease::OUT_QUAD, Ease::IN_OUT_QUAD, Ease::IN_CUBIC, Ease::OUT_CUBIC,
                   Ease::IN_OUT_CUBIC, Ease::OUT_BACK, Ease::OUT_BOUNCE, Ease::IN_OUT_SINE}) {
        EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6f) << static_cast<int>(e);
    }
}

TEST(Tween, EveryKindEndsExactlyOnItsTarget) {
    World world;
    Node* parent = world.CreateScene("Level")->CreateNode("Parent");
    // The parent starts away from the origin and moves during the test, so the box's local target
    // has to hold while its world position changes.
    parent->SetLocalPosition({10, 0, 0});
    Node* box = parent->CreateChild("Box");
    Node* wheel = world.SceneAt(1)->CreateNode("Wheel");

    const glm::vec3 local(0.1f, 0.3f, -7);
    // OUT_BACK passes its target on the way, so ending there exactly is not a matter of rounding
    // luck.
    Tween::LocalMove(box, local, 0.3f).SetEase(Ease::OUT_BACK);
    Tween::Scale(box, {2, 2, 2}, 0.3f);
    Tween::Move(parent, {1, 2, 3}, 0.3f).SetEase(Ease::IN_QUAD);
    Tween::Rotate(wheel, glm::vec3(0, 360, 0), 0.4f);

    // 0.02 s is a little less as a float: 15 of them fall short of 0.3 s by a hair, yet it must count.
    constexpr float STEP = 0.02f;
    Ticks(world, 5, STEP);
    // After 0.1 s of 0.3 s the eased share is (1/3)^2 = 1/9, so x has gone from 10 to 9.
    EXPECT_NEAR(parent->Position().x, 10 + (1 - 10) / 9.0f, 1e-4f) << "IN_QUAD a third of the way: 1/9 of the change";
    Ticks(world, 5, STEP);
    // Now 0.2 s of 0.4 s have passed. Blending only the start and end rotations would show no turn
    // at all, since 0 and 360 degrees are the same orientation.
    EXPECT_NEAR(glm::degrees(glm::angle(wheel->Rotation())), 180, 1e-3f) << "Euler angles turn the long way";
    Ticks(world, 5, STEP);
    // These three compare exactly, not nearly: the last update has to write the target itself and
    // not a value computed close to it.
    EXPECT_EQ(box->LocalPosition(), local);
    EXPECT_EQ(box->LocalScale(), glm::vec3(2));
    EXPECT_EQ(parent->LocalPosition(), glm::vec3(1, 2, 3));
    Ticks(world, 5, STEP);
    // A quaternion and its negative are the same rotation, and a full turn can end on either,
    // hence the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(wheel->Rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5f) << "a full turn ends where it began";
    EXPECT_EQ(Tweens::For(world).ActiveCount(), 0u);

    const glm::quat tilt = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // With a quaternion as the target there is no count of turns to keep: halfway to 90 degrees is
    // 45.
    Tween::Rotate(wheel, tilt, 0.2f);
    Ticks(world, 1);
    EXPECT_NEAR(glm::degrees(glm::angle(wheel->Rotation())), 45, 1e-3f);
    Ticks(world, 1);
    EXPECT_NEAR(std::abs(glm::dot(wheel->Rotation(), tilt)), 1, 1e-6f);
}

TEST(Tween, DelayLoopsAndCompletion) {
    World world;
    Node* owner = world.CreateScene("Level")->CreateNode("Owner");
    std::vector<float> seen;
    int completions = 0;
    // The order of times is 0.2 s of delay, 0.2 s up to 8 and 0.2 s back to 0. The delay is waited
    // for once and not before the second play.
    Tween t = Tween::Value(owner, 0, 8, 0.2f, [&](float v) { seen.push_back(v); })
                  .SetDelay(0.2f)
                  .SetLoops(2, LoopMode::YOYO)
                  .OnComplete([&] { ++completions; });
    Ticks(world, 1);
    EXPECT_TRUE(seen.empty()) << "still waiting for its delay";
    EXPECT_TRUE(t.IsActive());
    Ticks(world, 5);  // starts at 0.2 s, out for 0.2 s and back for 0.2 s
    // The ticks at 0.2, 0.3, 0.4, 0.5 and 0.6 s report 0, 4, 8, 4 and 0. The tick on which the
    // delay ends already reports the start value.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_NEAR(seen[1], 4, 1e-4f);
    EXPECT_NEAR(seen[2], 8, 1e-4f);
    EXPECT_NEAR(seen[3], 4, 1e-4f);
    EXPECT_EQ(seen[4], 0) << "a yoyo of two plays ends exactly where it began";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());

    // Restarting loops jump back to the start; a long frame crosses several.
    seen.clear();
    // A loop count of -1 keeps the tween repeating.
    Tween::Value(owner, 0, 1, 0.1f, [&](float v) { seen.push_back(v); }).SetLoops(-1).SetEase(Ease::IN_QUAD);
    world.Tick(0.25f);
    // One tick gives one report, however many loops it crosses. 0.25 s is 2.5 plays of 0.1 s, and
    // the half play left over is eased to 0.5 * 0.5 = 0.25.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f) << "halfway through the third play, eased";
}

TEST(Tween, CancelStopsOneOrAllTweensOfANode) {
    World world;
    Node* a = world.CreateScene("Level")->CreateNode("A");
    int completions = 0;
    Tween move = Tween::Move(a, {10, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween grow = Tween::Scale(a, {3, 3, 3}, 1).OnComplete([&] { ++completions; });
    Ticks(world, 5);
    EXPECT_NEAR(move.Progress(), 0.5f, 1e-5f);

    grow.Cancel();
    EXPECT_FALSE(grow.IsActive());
    EXPECT_TRUE(move.IsActive());
    const glm::vec3 scaleWhenCancelled = a->LocalScale();
    Ticks(world, 1);
    EXPECT_EQ(a->LocalScale(), scaleWhenCancelled) << "a cancelled tween leaves the node where it was";
    EXPECT_EQ(completions, 0);

    // This one starts from the partly grown scale. The cancelled tween is not revived, so its
    // callback must stay out of the count below.
    Tween::Scale(a, {3, 3, 3}, 1).OnComplete([&] { ++completions; });
    // Passing true finishes the tweens instead of dropping them: the move and the new scale each
    // jump to their end and call back, which makes 2.
    Tweens::Cancel(a, true);
    EXPECT_EQ(a->Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(a->LocalScale(), glm::vec3(3)) << "completing jumps to the end even before the first update";
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens::For(world).ActiveCount(), 0u);
}

TEST(Tween, CallbacksMayStartTweensAndDestroyTheNode) {
    World world;
    Node* coin = world.CreateScene("Level")->CreateNode("Coin");
    // The Ref turns false once the node is destroyed, which the raw pointer cannot tell. After
    // that point the test must not use coin.
    const Ref<Node> alive(coin);
    int dropped = 0;
    Tween::Move(coin, {0, 1, 0}, 0.2f).OnComplete([coin, &dropped] {
        Tween::Move(coin, {0, 0, 0}, 0.2f).OnComplete([coin, &dropped] {
            // This tween starts on a node that is destroyed in the same callback, so it has to be
            // dropped without touching the node.
            Tween::Scale(coin, {0, 0, 0}, 1).OnComplete([&dropped] { ++dropped; });
            engine::Destroy(coin);
        });
    });
    Ticks(world, 2);
    EXPECT_EQ(coin->Position(), glm::vec3(0, 1, 0));
    Ticks(world, 1);  // the second tween begins the frame after the first ended
    EXPECT_NEAR(coin->Position().y, 0.5f, 1e-5f);
    Ticks(world, 1);
    EXPECT_FALSE(alive);
    // 1.2 s is longer than the one-second scale tween, so its callback would have come by now if
    // it were still running.
    Ticks(world, 12);
    EXPECT_EQ(dropped, 0) << "a tween whose node died ends without a callback";
    EXPECT_EQ(Tweens::For(world).ActiveCount(), 0u);
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsPaused) {
    World world;
    Node* menu = world.CreateScene("Hud")->CreateNode("Menu");
    Node* prop = world.SceneAt(1)->CreateNode("Prop");
    Tween::LocalMove(menu, {0, 5, 0}, 0.3f).SetUnscaledTime();
    Tween::LocalMove(prop, {0, 5, 0}, 0.3f);
    // At time scale 0 the world still ticks but scaled time stands still. Three ticks of 0.1 s
    // then complete the unscaled tween and leave the other at its start.
    world.SetTimeScale(0);
    Ticks(world, 3);
    EXPECT_EQ(menu->LocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(prop->LocalPosition(), glm::vec3(0));
}
