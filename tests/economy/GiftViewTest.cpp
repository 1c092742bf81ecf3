/*
 * Runs the gift box from its view data and checks both ways out of it: the video, which pays, and
 * the decline button, which does not. The tests tap the drawn buttons, then poll frame by frame
 * for coins and for an empty foreground layer, because payout and closing take time.
 */
#include <gtest/gtest.h>

#include "PayoutRig.h"
#include "economy/gift/GiftView.h"

namespace {

struct GiftBox : ::testing::Test {
    PayoutRig rig;
    GiftView* box = nullptr;

    void SetUp() override { rig.StartAds(); }

    void Open() {
        box = rig.Push<GiftView>("UI/Views/GiftView");
        ASSERT_NE(box, nullptr);
    }
    bool Closed() { return rig.Until([&] { return rig.ui_->ViewCount(UILayer::FOREGROUND) == 0; }, 10); }
};

}  // namespace

TEST_F(GiftBox, TheBoxPays1100AfterTheVideoWhetherOrNotTheVideoWorked) {
    for (bool videoFails : {false, true}) {
        SCOPED_TRACE(videoFails ? "the video fails" : "the video is watched");
        // Both passes share one rig, so without this reset the second would end at 2200.
        rig.meta->SetMoney(0);
        ASSERT_TRUE(rig.Until([&] { return rig.ads->IsRewardedVideoReady(); }));
        if (videoFails) rig.sdk.QueueShow(platform::AdKind::REWARDED, {.displayFails = true});
        Open();
        EXPECT_EQ(box->lbMoney->text, "1100");
        ASSERT_TRUE(rig.Tap(box->btnRewared.Get()));
        EXPECT_FALSE(rig.Tap(box->btnRewared.Get())) << "one video per box";
        box->OnClose();  // the back key while the box waits for its video does not lose it
        ASSERT_TRUE(rig.Until([&] { return rig.Coins() > 0; }, 40));
        EXPECT_EQ(rig.Coins(), 25u);
        ASSERT_TRUE(Closed()) << "the box closes itself after paying";
        EXPECT_EQ(rig.meta->Money(), 1100);
    }
}

TEST_F(GiftBox, DecliningPaysNothing) {
    Open();
    const engine::Node* decline = box->objButtons->FindChild("Decline");
    ASSERT_NE(decline, nullptr);
    ASSERT_TRUE(rig.Tap(decline->GetComponent<engine::Button>()));
    ASSERT_TRUE(Closed());
    // Runs on after the box has gone, so a payout that arrives late would still be caught.
    rig.Seconds(3);
    EXPECT_EQ(rig.meta->Money(), 0);
}
