/*
 * Steps a tutorial hand through its cycle on a fixed clock: hidden, fading in, gliding along the
 * points, fading out, waiting, and fading in again. The fixture builds a path of two points and a
 * hand image, then wakes the tree. The tests trigger the tutorial and tick the world until its
 * state changes, checking position, scale and alpha on the way. Looping holds it on the path, and
 * dismissing it hides the hand.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "framework/helpers/HandTutorialPath.h"

namespace {

using STATE = Helpers::HandTutorialPath::STATE;
constexpr float FRAME = 0.125f;  // exact in binary, so tickers land on their limits exactly

class HandTutorialPathTest : public testing::Test {
protected:
    HandTutorialPathTest() {
        engine::Node* root = world.CreateScene("Level")->CreateNode("Tutorial");
        // Kept inactive until the image, points and size are assigned, so that the tutorial wakes
        // with its whole setup in place.
        root->SetActive(false);
        engine::Node* points = root->CreateChild("Points");
        points->CreateChild("A")->SetLocalPosition({0, 0, 0});
        points->CreateChild("B")->SetLocalPosition({1, 0, 0});
        hand = root->CreateChild("Hand");
        image = hand->AddComponent<engine::Image>();
        // Green and blue start at one half, so a fade that scaled the whole colour instead of the
        // alpha would show.
        image->color = {1, 0.5f, 0.5f, 1};
        tutorial = root->AddComponent<Helpers::HandTutorialPath>();
        tutorial->handDisplay = image;
        tutorial->pointsRoot = points;
        tutorial->handSize = 1.5f;
        root->SetActive(true);
    }
    // Ticks until the state changes (or a limit passes); returns the new state.
    STATE NextState(int limit = 200) {
        // If the limit passes first, the old state comes back, so a stuck tutorial fails its check
        // instead of hanging the test. The default of 200 frames is 25 seconds.
        const STATE from = tutorial->state;
        for (int i = 0; i < limit && tutorial->state == from; ++i) world.Tick(FRAME);
        return tutorial->state;
    }

    engine::World world;
    engine::Node* hand = nullptr;
    engine::Image* image = nullptr;
    Helpers::HandTutorialPath* tutorial = nullptr;
};

TEST_F(HandTutorialPathTest, FadesInGlidesFadesOutWaitsAndStartsAgain) {
    EXPECT_EQ(tutorial->state, STATE::HIDE);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(tutorial->displayTransform.Get(), hand) << "defaults to the sprite's node";

    tutorial->TriggerTutorial();
    EXPECT_EQ(tutorial->state, STATE::FADE_IN);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(hand->LocalScale().x, 3) << "grows in from twice its size";
    EXPECT_FLOAT_EQ(image->color.g, 0.5f) << "only the alpha fades";

    EXPECT_EQ(NextState(), STATE::PLAYING);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(hand->LocalScale().x, 1.5f);
    // The hand may still be on the first point when PLAYING begins, so it gets one more frame
    // before its x is checked.
    world.Tick(FRAME);
    EXPECT_GT(hand->LocalPosition().x, 0) << "on its way to the second point";

    EXPECT_EQ(NextState(), STATE::FADE_OUT);
    EXPECT_EQ(NextState(), STATE::WAIT);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // waitTime 0.5 is four frames exactly: the hand must come back, not wait for ever.
    for (int i = 0; i < 4; ++i) world.Tick(FRAME);
    EXPECT_EQ(tutorial->state, STATE::FADE_IN);
    EXPECT_EQ(hand->LocalPosition(), glm::vec3(0, 0, 0));

    // Dismissed in the middle of a fade: the hand must vanish at once, without a tick, and the
    // next tick must not bring it back.
    tutorial->Dismiss();
    EXPECT_EQ(tutorial->state, STATE::HIDE);
    EXPECT_FALSE(hand->ActiveSelf());
    world.Tick(FRAME);
    EXPECT_EQ(tutorial->state, STATE::HIDE);
}

TEST_F(HandTutorialPathTest, LoopingKeepsPlayingAndASinglePointOnlyPulses) {
    tutorial->IsLoop = true;
    tutorial->TriggerTutorial();
    EXPECT_EQ(NextState(), STATE::PLAYING);
    // Here the limit is meant to run out: 400 frames are 50 seconds without a change of state.
    EXPECT_EQ(NextState(400), STATE::PLAYING) << "never leaves the path";

    tutorial->Dismiss();
    // The list and its count are cut together so that they agree.
    tutorial->points.resize(1);
    tutorial->pointCount = 1;
    tutorial->Resume();
    EXPECT_EQ(NextState(), STATE::FADE_OUT) << "PLAYING has no path to walk";
}

}  // namespace
