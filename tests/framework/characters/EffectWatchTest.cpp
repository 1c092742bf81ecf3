// The effect watcher and the poop-or-booger switch.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterFixture.h"
#include "engine/render/ParticleEffect.h"
#include "framework/characters/ParticleSystemLifeCheck.h"
#include "framework/characters/PoopCheck.h"
#include "shell/level/GameApplication.h"

namespace CharactersTest {
namespace {

class EffectWatchTest : public CharacterFixture {
protected:
    // An effect of 0.5 s with a 1 s sub-effect, watched by a life check.
    engine::Node* Effect() {
        engine::Node* node = scene->CreateNode("Smoke");
        auto* effect = node->AddComponent<engine::ParticleEffect>();
        effect->duration = 0.5f;
        // Neither effect starts by itself, so the check's Play is what sets them going and the
        // times in the tests count from that call.
        effect->playOnEnable = false;
        auto* sub = node->CreateChild("Sparks")->AddComponent<engine::ParticleEffect>();
        sub->duration = 1;
        sub->playOnEnable = false;
        check = node->AddComponent<Characters::ParticleSystemLifeCheck>();
        // Each report adds one entry, so the size of the list tells a single report from a
        // repeated one.
        check->ItemStoppedCallback = [this](engine::Node* n) { stopped.push_back(n); };
        return node;
    }

    Characters::ParticleSystemLifeCheck* check = nullptr;
    std::vector<engine::Node*> stopped;
};

TEST_F(EffectWatchTest, ReportsOnceWhenTheEffectAndItsSubEffectsHaveDiedOut) {
    engine::Node* node = Effect();
    // Effect() leaves pSystem unset; this first frame gives the check the chance to find the
    // effect on its own node.
    world.Tick(FRAME);
    EXPECT_TRUE(stopped.empty()) << "nothing is watched before Play";
    ASSERT_EQ(check->pSystem.Get(), node->GetComponent<engine::ParticleEffect>()) << "found on the node";

    check->Play();
    EXPECT_TRUE(check->IsPlaying());
    // At 0.8 s the main effect of 0.5 s is over but the sub-effect of 1 s is not. The next run
    // reaches 1.2 s, past both.
    Run(0.8f);
    EXPECT_TRUE(stopped.empty()) << "the sub-effect still runs";
    Run(0.4f);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0], node);
    EXPECT_FALSE(check->ItemStoppedCallback) << "cleared after the call";
    // Running on shows that a finished effect is not reported again on later frames.
    Run(0.5f);
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(EffectWatchTest, StopReportsOnTheNextFrameAndAGoneEffectCountsAsDead) {
    engine::Node* node = Effect();
    check->Play();
    world.Tick(FRAME);
    check->Stop();
    EXPECT_FALSE(check->IsPlaying());
    world.Tick(FRAME);
    EXPECT_EQ(stopped.size(), 1u);

    // The callback is cleared after each report, so a second round has to set it again before
    // Play.
    check->ItemStoppedCallback = [this](engine::Node* n) { stopped.push_back(n); };
    check->Play();
    engine::Destroy(node->GetComponent<engine::ParticleEffect>());
    // Only the component is destroyed, not its node. Destruction completes at the end of a frame,
    // so the first tick removes the effect and the second lets the check find it gone.
    world.Tick(FRAME);
    world.Tick(FRAME);
    EXPECT_EQ(stopped.size(), 2u) << "the pooled node still comes back";
}

class PoopCheckTest : public CharacterFixture {
protected:
    // The flag has to reach the application before Build() activates the node, because the tests
    // read the chosen picture straight after Build() without a frame in between.
    void SetUp() override { GameApplication::Instance(world).hasPoop = hasPoop; }

    // Wires the three pictures while the root is inactive; activating it at the end makes the
    // check choose between them with all its references in place.
    Characters::PoopCheck* Build() {
        engine::Node* root = scene->CreateNode("Poop");
        root->SetActive(false);
        poop = root->CreateChild("Poop");
        booger = root->CreateChild("Booger");
        splat = root->CreateChild("Splat");
        auto* check = root->AddComponent<Characters::PoopCheck>();
        check->objPoop = poop;
        check->objBooger = booger;
        check->objPoopAnim = splat;
        root->SetActive(true);
        return check;
    }

    bool hasPoop = true;
    engine::Node *poop = nullptr, *booger = nullptr, *splat = nullptr;
};

TEST_F(PoopCheckTest, WithPoopTheRestingPoopGivesWayToATurnedSplat) {
    Characters::PoopCheck* check = Build();
    EXPECT_TRUE(poop->ActiveSelf());
    EXPECT_FALSE(booger->ActiveSelf());
    EXPECT_FALSE(splat->ActiveSelf());

    check->OnActive();
    EXPECT_FALSE(poop->ActiveSelf());
    EXPECT_TRUE(splat->ActiveSelf());
    // A turn about the vertical axis leaves (0, 1, 0) where it was, whatever the angle. A tilt
    // would lower y to its cosine: 10 degrees gives about 0.985 and fails.
    const glm::vec3 axis = splat->LocalRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(axis.y, 1, 1e-5f) << "turned about the vertical axis only";
}

class BoogerCheckTest : public PoopCheckTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the inherited SetUp already
    // passes on false.
    BoogerCheckTest() { hasPoop = false; }
};

TEST_F(BoogerCheckTest, WithoutPoopTheBoogerShowsAndOnActiveDoesNothing) {
    Characters::PoopCheck* check = Build();
    check->OnActive();
    EXPECT_FALSE(poop->ActiveSelf());
    EXPECT_TRUE(booger->ActiveSelf());
    EXPECT_FALSE(splat->ActiveSelf());
}

}  // namespace
}  // namespace CharactersTest
