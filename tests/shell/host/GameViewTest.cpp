// The level host in the whole game, booted offline from data/.
#include <gtest/gtest.h>

#include "ads/AdMediation.h"
#include "economy/money/MetaController.h"
#include "economy/results/ResultView.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStatus.h"
#include "shell/GameRig.h"
#include "shell/view/UIManager.h"

namespace {

// Each test starts with the first level already begun. A failed assertion in SetUp makes
// GoogleTest skip the test body, so the bodies can use the host and the game without checking for
// them.
struct Host : ::testing::Test {
    GameRig rig;

    void SetUp() override { ASSERT_TRUE(rig.UntilLevelBegun(1)) << "the game boots to its first level"; }
    GameView& View() { return *rig.Host(); }
    // Gives null while there is no UI manager or no active results screen. Tests call it again
    // each time instead of keeping the pointer, since the screen comes and goes during a test.
    ResultView* Results() {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->GetActiveView<ResultView>(UILayer::FOREGROUND) : nullptr;
    }
};

}  // namespace

TEST_F(Host, ALostLevelIsReloadedAndBegunAgainWithoutProgress) {
    const std::string first = View().levelName;
    ASSERT_EQ(first, "Sample");
    rig.Game()->SetLose();
    rig.Frames(1);
    EXPECT_EQ(View().state, GameView::State::SHOW_ICON);
    EXPECT_FALSE(View().resultIcon->winIcon->ActiveSelf());
    // The count includes reloads, so the second begin is the same level again. That is also why
    // both attempts are tracked under level number 1.
    ASSERT_TRUE(rig.UntilLevelBegun(2, 10));
    EXPECT_EQ(View().levelName, first);
    EXPECT_EQ(View().state, GameView::State::RUN);
    EXPECT_TRUE(rig.App()->savedLevelHashes.empty()) << "a loss records nothing";
    EXPECT_EQ(rig.CountTracked("level_attempts_1"), 2);
    EXPECT_EQ(rig.CountTracked("completed_level_1"), 0);
}

TEST_F(Host, AWinIsRecordedAtOnceThenTheResultsScreenLeadsToTheNextLevel) {
    rig.Game()->SetWin();
    rig.Frames(1);
    EXPECT_EQ(rig.App()->savedLevelHashes.count(GameApplication::LevelHash::Of("Sample")), 1u)
        << "recorded the moment the game ended, before the icon";
    std::string bytes;
    platform::ReadFileBytes(rig.folder.Path() / "game.bin", bytes, nullptr);
    // A 4-byte header and one 16-byte record: only the level just won is in the file.
    EXPECT_EQ(bytes.size(), 4u + 16u);
    ASSERT_TRUE(rig.Until([&] { return Results() != nullptr; }, 10));
    EXPECT_EQ(Results()->endContentID, "END_SAMPLE");
    EXPECT_EQ(rig.CountTracked("completed_level_1"), 1);
    ASSERT_TRUE(rig.Until([&] { return Results()->nextButton->IsInteractable(); }, 10)) << "the next level loaded";
    ASSERT_TRUE(rig.Until([&] { return Results()->objRvDoubleOffer->ActiveSelf(); }, 10));
    Results()->OnNextClicked();
    ASSERT_TRUE(rig.UntilLevelBegun(2, 20));
    EXPECT_EQ(View().levelName, "PullPin01");
    EXPECT_EQ(Results(), nullptr) << "the results screen is gone";
    EXPECT_EQ(rig.world.FindScene("Sample"), nullptr) << "the old level is unloaded";
    // Next was pressed while the double offer was showing, and the balance is still exactly one
    // WIN_MONEY.
    EXPECT_EQ(MetaController::Instance()->Money(), ResultView::WIN_MONEY);
    EXPECT_EQ(rig.CountTracked("level_attempts_2"), 1);
}

TEST_F(Host, ReplayShowsAnInterstitialOnlyWhenThePacingAllows) {
    // Waiting for a loaded interstitial first means that its absence after the replay can only
    // come from the pacing, not from an ad that wasn't ready.
    ASSERT_TRUE(rig.Until([] { return Ads::AdMediation::Instance()->IsInterstitialLoaded(); }, 10));
    const size_t before = rig.Ads().Journal().Count("ShowInterstitial");
    View().RefreshLevel();
    ASSERT_TRUE(rig.UntilLevelBegun(2, 10)) << "replayed at once";
    EXPECT_EQ(rig.Ads().Journal().Count("ShowInterstitial"), before) << "too soon after the ads started";

    Tarvex::AdsFrequencyDef pacing;
    // With the interval at 0 the pacing no longer holds the ad back, so the same RefreshLevel call
    // that replayed at once above must now show it first.
    pacing.Interstitial = 0;
    Ads::AdMediation::Instance()->SetAdsFrequency(pacing);
    ASSERT_TRUE(rig.Until([] { return Ads::AdMediation::Instance()->IsInterstitialLoaded(); }, 10));
    rig.Seconds(1);
    View().RefreshLevel();
    rig.Frames(2);
    EXPECT_EQ(rig.Ads().Journal().Count("ShowInterstitial"), before + 1);
    // Still 2 from the first replay; the third begin comes only after the ad, hence the longer
    // limit of 60 below.
    EXPECT_EQ(View().LevelsBegun(), 2) << "the level waits for the interstitial to close";
    ASSERT_TRUE(rig.UntilLevelBegun(3, 60));
    EXPECT_EQ(View().levelName, "Sample");
}

TEST_F(Host, SkipIsOfferedAfterThreeSecondsAndAWatchedVideoWinsTheLevel) {
    ASSERT_TRUE(rig.Until([] { return Ads::AdMediation::Instance()->IsRewardedVideoReady(); }, 10));
    // A replay starts the level's clock again, with the video ready from its start.
    View().RefreshLevel();
    ASSERT_TRUE(rig.UntilLevelBegun(2, 10));
    const double began = rig.Now();
    rig.Seconds(1);
    EXPECT_FALSE(View().isShowSkip);
    // The same call is made twice in this test. Here, one second in, it must leave the ad journal
    // at 0; once isShowSkip is set it must start the video.
    View().NextLevel();
    rig.Frames(1);
    EXPECT_EQ(rig.Ads().Journal().Count("ShowRewardedAd"), 0u) << "before the skip shows, pressing it does nothing";
    ASSERT_TRUE(rig.Until([&] { return View().isShowSkip; }, 5));
    EXPECT_GE(rig.Now() - began, GameView::TIMESHOWSKIP);
    View().NextLevel();
    // The predicate checks the game for null first, because it is polled on every step while the
    // video and the level run.
    ASSERT_TRUE(rig.Until([&] { return rig.Game() && rig.Game()->HasWon(); }, 60)) << "the video ends as a win";
    EXPECT_EQ(rig.Ads().Journal().Count("ShowRewardedAd"), 1u);
    ASSERT_TRUE(rig.Until([&] { return Results() != nullptr; }, 10)) << "and takes the normal result path";
}

TEST_F(Host, AFailedSaveIsShownToThePlayer) {
    // The node is looked up before the save fails, so the last check shows that this same hidden
    // node was switched on.
    const engine::Node* warning = View().objSaveWarning.Get();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->ActiveSelf());
    // The inner folder makes game.bin a directory with content, which a file can't take the place
    // of.
    std::filesystem::create_directories(rig.folder.Path() / "game.bin" / "in-the-way");  // the file cannot be written
    rig.Game()->SetWin();
    // One frame is enough to record a win, as the win test shows; the second leaves room for the
    // warning to appear.
    rig.Frames(2);
    EXPECT_TRUE(platform::SaveStatus::Of(rig.world).IsFailing());
    EXPECT_TRUE(warning->ActiveSelf());
}
