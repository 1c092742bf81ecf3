/*
 * Checks the components that draw sprites, meshes, lines, trails and effects by their registered
 * fields and their state, without rendering. Nodes are built in a fresh World whose time moves
 * only when a test calls Tick, so lifetimes follow from the tick sizes and the time scale.
 * ParticleEffectTest supplies an idle effect and a way to pass time, and its tests follow the
 * effect through Play, Stop and hiding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

#include "support/RegisteredTypes.h"
using namespace engine;

TEST(RenderTypes, AreRegisteredWithTheirDataFieldsAndOperations) {
    const RegisteredType cases[] = {
        {"SpriteRenderer", {"sprite", "color", "flipX", "flipY", "sortingOrder"}, {"SetColor"}},
        {"MeshRenderer", {"materials"}, {}},
        {"LineRenderer", {"positions", "width", "color"}, {}},
        {"TrailRenderer", {"time", "width", "minVertexDistance", "emitting"}, {"Clear"}},
        {"ParticleEffect", {"duration", "loop", "playOnEnable", "startDelay"}, {"Play", "Stop"}},
    };
    for (const RegisteredType& c : cases) ExpectRegistered(c);
    EXPECT_EQ(TypeRegistry::Get().Find("SpriteRenderer")->FindField("sprite")->type->refTarget, RefTarget::ASSET);
}

// Indices 2 and -1 lie outside a line of two points and are dropped without growing it; a negative
// count is taken as 0.
TEST(LineRenderer, SetPositionStaysInsideTheLine) {
    World world;
    auto* line = world.CreateScene("Level")->CreateNode("Aim")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 3}}));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}

class ParticleEffectTest : public ::testing::Test {
protected:
    // Returns an effect that is not playing: playOnEnable is cleared and Stop called in case
    // adding the component already started it.
    ParticleEffect* MakeEffect(float duration, float startDelay = 0) {
        auto* effect = world.CreateScene("Level")->CreateNode("Confetti")->AddComponent<ParticleEffect>();
        effect->playOnEnable = false;
        effect->Stop();
        effect->duration = duration;
        effect->startDelay = startDelay;
        return effect;
    }
    // Passes time in ticks of 0.05 s, before the time scale applies. The small margin stops
    // rounding in the summed t from adding a tick: Run(0.2f) makes exactly four.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.Tick(0.05f);
    }
    World world;
};

// A life is 0.5 + 1 = 1.5 s. The second Play comes at 1.4 s, so the effect is still alive at 2.8 s
// and over by 3.0 s. At half speed 2.8 s of ticks count as 1.4 s and 3.2 s as 1.6 s.
TEST_F(ParticleEffectTest, LivesForDelayPlusDurationOnScaledTimeFromTheLastPlay) {
    ParticleEffect* effect = MakeEffect(1, 0.5f);
    EXPECT_FALSE(effect->IsAlive());
    effect->Play();
    Run(1.4f);
    EXPECT_TRUE(effect->IsPlaying());
    effect->Play();  // restarts the clock
    Run(1.4f);
    EXPECT_TRUE(effect->IsAlive());
    Run(0.2f);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_FALSE(effect->IsPlaying());

    effect->Play();
    world.SetTimeScale(0.5f);
    Run(2.8f);
    EXPECT_TRUE(effect->IsAlive()) << "1.4 s of game time";
    Run(0.4f);
    EXPECT_FALSE(effect->IsAlive());
    world.SetTimeScale(0);
    effect->Play();
    Run(5);
    EXPECT_TRUE(effect->IsAlive()) << "a paused game freezes its effects";
}

TEST_F(ParticleEffectTest, LoopsUntilStoppedAndStopsWhenHidden) {
    ParticleEffect* effect = MakeEffect(0.2f);
    effect->loop = true;
    TypeRegistry::Get().Find("ParticleEffect")->FindOperation("Play")->invoke(effect, {});
    Run(3);
    EXPECT_TRUE(effect->IsAlive());
    effect->Stop();
    EXPECT_FALSE(effect->IsAlive());

    effect->Play();
    effect->GetNode()->SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
    effect->Play();
    EXPECT_FALSE(effect->IsAlive()) << "a hidden effect ignores Play: it could never finish";
    // Has to be set before the node is shown, since activation is what starts the effect here.
    effect->playOnEnable = true;
    effect->GetNode()->SetActive(true);
    EXPECT_TRUE(effect->IsPlaying()) << "playOnEnable starts it when shown";
}

TEST_F(ParticleEffectTest, CoversItsSubEffects) {
    ParticleEffect* burst = MakeEffect(0.5f);
    auto* sparks = burst->GetNode()->CreateChild("Sparks")->AddComponent<ParticleEffect>();
    sparks->playOnEnable = false;
    sparks->duration = 2;
    burst->Play();
    EXPECT_TRUE(sparks->IsPlaying()) << "playing the parent plays its children";
    Run(1);
    EXPECT_TRUE(burst->IsAlive()) << "its own 0.5 s are over, but a sub-effect still runs";
    // Brings the time to 2.1 s, past the 2 s of the sparks, which decide how long the parent
    // counts as alive.
    Run(1.1f);
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    burst->Stop();
    EXPECT_FALSE(sparks->IsAlive()) << "stopping the parent stops its children";
}

TEST(TrailRenderer, RecordsWhereItsNodeWentAndForgetsOldPoints) {
    World world;
    Node* ball = world.CreateScene("Level")->CreateNode("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.15f;
    trail->minVertexDistance = 0.5f;
    // Points are recorded at 0.1, 0.3, 0.4 and 0.5 s. At the end the one at x = 1.2 is 0.1 s old
    // and stays, while the one at 0.6 is 0.2 s old and goes.
    const float steps[] = {0, 0.2f, 0.6f, 1.2f, 1.8f};  // x after each 0.1 s frame
    for (float x : steps) {
        ball->SetPosition({x, 0, 0});
        world.Tick(0.1f);
    }
    std::vector<float> xs;
    for (const TrailRenderer::Point& p : trail->Points()) xs.push_back(p.position.x);
    EXPECT_EQ(xs, (std::vector<float>{1.2f, 1.8f})) << "0.2 was too close to 0; 0 and 0.6 are older than 0.15 s";

    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
    trail->emitting = false;
    world.Tick(0.1f);
    EXPECT_TRUE(trail->Points().empty());
    trail->emitting = true;
    // The node has not moved, but an empty trail takes its first point whatever the minimum
    // distance.
    world.Tick(0.1f);
    ASSERT_EQ(trail->Points().size(), 1u);
    ball->SetActive(false);
    EXPECT_TRUE(trail->Points().empty()) << "a hidden trail starts afresh";
}
