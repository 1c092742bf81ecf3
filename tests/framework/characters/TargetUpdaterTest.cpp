// The target counter: its text, and how long it stays up.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/ui/TextLabel.h"
#include "framework/characters/TargetUpdater.h"

namespace CharactersTest {
namespace {

class TargetUpdaterTest : public CharacterFixture {
protected:
    void SetUp() override {
        engine::Node* node = scene->CreateNode("Counter");
        label = node->CreateChild("Text")->AddComponent<engine::TextLabel>();
        animator = node->AddComponent<engine::Animator>();
        animator->table = Load<engine::AnimationTable>("characters/Counter");
        counter = node->AddComponent<Characters::TargetUpdater>();
        counter->content = label;
        counter->animator = animator;
        world.Tick(FRAME);
    }
    // Tells what the animator shows, while IsShowing() gives the counter's own view; the tests
    // check both, so that the two cannot drift apart unseen.
    bool Up() const { return animator->CurrentStateName() == "Shown"; }

    engine::TextLabel* label = nullptr;
    engine::Animator* animator = nullptr;
    Characters::TargetUpdater* counter = nullptr;
};

TEST_F(TargetUpdaterTest, TheTextStopsAtTheGoal) {
    counter->SetTarget(3);
    EXPECT_EQ(label->text, "0/3");
    // Four steps towards a goal of 3: the text is capped at the goal, but currentTarget goes on
    // counting and ends at 4.
    for (const char* expected : {"1/3", "2/3", "3/3", "3/3"}) {
        counter->NextTarget();
        EXPECT_EQ(label->text, expected);
    }
    EXPECT_EQ(counter->currentTarget, 4);
}

TEST_F(TargetUpdaterTest, StaysUpForTheDisplayTimeAfterTheLastChange) {
    counter->SetTarget(4);
    world.Tick(FRAME);
    EXPECT_TRUE(Up());
    Run(1.5f);
    counter->NextTarget();
    // This is 3 s after SetTarget but only 1.5 s after the last change. The next 0.6 s make it 2.1
    // s, so the display time lies between 1.5 and 2.1 s.
    Run(1.5f);
    EXPECT_TRUE(Up()) << "the change restarted the clock";
    EXPECT_TRUE(counter->IsShowing());
    Run(0.6f);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(counter->IsShowing());

    counter->SetTarget(5);
    world.Tick(FRAME);
    EXPECT_TRUE(Up()) << "shows again";
}

TEST_F(TargetUpdaterTest, ResetHidesAShowingCounterAndKeepsItsText) {
    counter->SetTarget(4);
    counter->NextTarget();
    world.Tick(FRAME);
    // While the counter is up, a reset hides it but leaves 1/4 in place, so the number does not
    // jump while it is still seen. The second reset finds it hidden and writes 0/4.
    counter->Reset();
    world.Tick(FRAME);
    EXPECT_FALSE(Up());
    EXPECT_FALSE(counter->IsShowing());
    EXPECT_EQ(label->text, "1/4");
    counter->Reset();
    EXPECT_EQ(label->text, "0/4") << "hidden, the text follows at once";

    // Brings the counter up again, so that disabling it has a showing to stop.
    counter->NextTarget();
    counter->SetEnabled(false);
    EXPECT_FALSE(counter->IsShowing()) << "disabling stops the showing";
}

}  // namespace
}  // namespace CharactersTest
