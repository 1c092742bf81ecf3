/*
 * Plays the results screen of a won level and checks the money, the ads and the gift bar behind
 * it. Show pushes the view, sets it up as after a win and waits for the double offer; a test then
 * taps a button, and Done waits until the view is ready for the next level. Tests that loop pop
 * the view and let a second pass, so each Show starts on an empty foreground.
 */
#include <gtest/gtest.h>

#include "PayoutRig.h"
#include "economy/gift/GiftDisplay.h"
#include "economy/results/ResultView.h"
#include "shell/persistence/OfflineData.h"

namespace {

struct Results : ::testing::Test {
    PayoutRig rig;
    ResultView* view = nullptr;

    // The results screen of a won level, its gift bar filled and the next level loaded.
    void Show(bool endOfList = false) {
        view = rig.Push<ResultView>("UI/Views/ResultView");
        ASSERT_NE(view, nullptr);
        view->ShowEndText("END_SAMPLE");
        view->SetEndLevel(endOfList);
        view->EnableNextButton();
        ASSERT_TRUE(rig.Until([&] { return view->objRvDoubleOffer->ActiveSelf(); })) << "the offer follows the gift bar";
    }
    bool Done() { return rig.Until([&] { return view->ShouldShowNextLevel(); }); }
};

}  // namespace

TEST_F(Results, NextPaysTheWinWithFiveCoinsAndTheVideoThreeTimesAsMuchWithTwentyFive) {
    struct Case {
        const char* what;
        bool video;
        bool videoFails;
        int64_t paid;
        size_t coins;
    } cases[] = {
        {"Next", false, false, 10000, 5},
        {"a watched video", true, false, 30000, 25},
        {"a video that fails", true, true, 10000, 5},
    };
    rig.StartAds();
    // Three wins bring the gift bar to 45 percent, so no gift box covers the buttons in this test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.meta->SetMoney(0);
        Show();
        ASSERT_TRUE(rig.Until([&] { return rig.ads->IsRewardedVideoReady(); }));
        rig.Frames(2);
        if (c.videoFails) rig.sdk.QueueShow(platform::AdKind::REWARDED, {.displayFails = true});
        const size_t videos = rig.sdk.Journal().Count("ShowRewardedAd");
        ASSERT_TRUE(rig.Tap(c.video ? view->btnRewared.Get() : view->nextButton.Get()));
        // Tried in each case, also after Next: either choice must withdraw the offer.
        EXPECT_FALSE(rig.Tap(view->btnRewared.Get())) << "one choice per screen: the offer is gone";
        ASSERT_TRUE(rig.Until([&] { return rig.Coins() > 0; }, 40));
        EXPECT_EQ(rig.Coins(), c.coins);
        ASSERT_TRUE(Done());
        EXPECT_EQ(rig.meta->Money(), c.paid);
        EXPECT_EQ(rig.sdk.Journal().Count("ShowRewardedAd"), videos + (c.video ? 1 : 0));
        rig.ui_->PopView(view);
        rig.Seconds(1);
    }
}

TEST_F(Results, AtTheEndOfTheListTheVideoButtonLeadsOnEvenWithoutAVideo) {
    // Must come before StartAds, which begins the first loads.
    rig.sdk.Profile(platform::AdKind::REWARDED).fillRate = 0;  // no video ever loads
    rig.StartAds();
    ASSERT_FALSE(rig.ads->IsRewardedVideoReady());
    Show(true);
    EXPECT_FALSE(view->nextButton->GetNode()->ActiveSelf()) << "Next is hidden at the end of the list";
    ASSERT_TRUE(rig.Tap(view->btnRewared.Get())) << "the player is never held on this screen";
    ASSERT_TRUE(Done());
    EXPECT_EQ(rig.meta->Money(), ResultView::WIN_MONEY) << "no video: the plain amount";
}

TEST_F(Results, NextShowsAnInterstitialOnlyWhenThePacingAllows) {
    rig.StartAds();
    // An interval of 3600 has to hold the interstitial back so soon after the start, and 0 has to
    // let it through.
    for (int interval : {3600, 0}) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        Tarvex::AdsFrequencyDef pacing;
        pacing.Interstitial = interval;
        rig.ads->SetAdsFrequency(pacing);
        ASSERT_TRUE(rig.Until([&] { return rig.ads->IsInterstitialLoaded(); }));
        rig.Seconds(1);
        // Counted before the screen opens, so an interstitial shown at any point up to Done is
        // noticed.
        const size_t shown = rig.sdk.Journal().Count("ShowInterstitial");
        Show();
        ASSERT_TRUE(rig.Tap(view->nextButton.Get()));
        ASSERT_TRUE(Done());
        if (interval == 0) EXPECT_GT(rig.sdk.Journal().Count("ShowInterstitial"), shown);
        else EXPECT_EQ(rig.sdk.Journal().Count("ShowInterstitial"), shown) << "too soon after the start";
        rig.ui_->PopView(view);
        rig.Seconds(1);
    }
}

TEST_F(Results, TheGiftBarFillsBy15PercentAndTheSeventhWinOffersTheBox) {
    rig.StartAds();
    std::vector<int> stored;
    int offers = 0;
    for (int win = 1; win <= 8; ++win) {
        Show();
        stored.push_back(Tarvex::OfflineData(&rig.world).GetInt(GiftDisplay::CURRENTPERCENT));
        // Two foreground views mean the box lies over the results. It may come a little after the
        // offer, so half a second is allowed before the win counts as one without a box.
        const bool offered = rig.ui_->ViewCount(UILayer::FOREGROUND) == 2 ||
                             rig.Until([&] { return rig.ui_->ViewCount(UILayer::FOREGROUND) == 2; }, 0.5);
        if (offered) {
            ++offers;
            EXPECT_EQ(win, 7);
            EXPECT_EQ(view->_giftDisplay->currentPer, 105) << "90 + 15";
            EXPECT_EQ(view->_giftDisplay->percentText->text, "100%");
            // Takes off the box on top; the results view under it is popped after the if.
            rig.ui_->PopView(UILayer::FOREGROUND);
            rig.Seconds(1);
        }
        rig.ui_->PopView(view);
        rig.Seconds(1);
    }
    // The seventh win takes 90 to 105: the screen shows 100% and the stored value returns to 0,
    // not 5, so the eighth win stores 15.
    EXPECT_EQ(stored, (std::vector<int>{15, 30, 45, 60, 75, 90, 0, 15}));
    EXPECT_EQ(offers, 1);
}
