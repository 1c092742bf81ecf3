// The rating and update prompts in the whole game, booted offline from data/.
#include <gtest/gtest.h>

#include "economy/prompts/RateView.h"
#include "economy/prompts/UpdateView.h"
#include "economy/results/ResultView.h"
#include "shell/GameRig.h"
#include "shell/persistence/OfflineData.h"
#include "shell/view/UIManager.h"

namespace {

// Boots the game and waits for its first level; the helpers then play through wins and look for
// views by type and layer.
struct Prompts : ::testing::Test {
    GameRig rig;

    void SetUp() override { ASSERT_TRUE(rig.UntilLevelBegun(1)); }
    template <class T>
    T* Shown(UILayer layer) {
        // There may be no manager, and the layer may hold another view; either way the polling
        // loops get null and keep waiting.
        UIManager* ui = UIManager::Instance();
        return ui ? ui->GetActiveView<T>(layer) : nullptr;
    }
    void WinAndGoOn() {
        // Read before the win, so that the wait below needs a level that begins after it.
        const int begun = rig.Host()->LevelsBegun();
        rig.Game()->SetWin();
        ASSERT_TRUE(rig.Until([&] {
            auto* results = Shown<ResultView>(UILayer::FOREGROUND);
            return results && results->nextButton->IsInteractable() && results->objRvDoubleOffer->ActiveSelf();
        }, 20));
        Shown<ResultView>(UILayer::FOREGROUND)->OnNextClicked();
        ASSERT_TRUE(rig.UntilLevelBegun(begun + 1, 20));
        // The old results screen can outlast the start of the next level; left there, it could be
        // taken for the next win's screen.
        ASSERT_TRUE(rig.Until([&] { return Shown<ResultView>(UILayer::FOREGROUND) == nullptr; }, 5));
    }
    size_t StoreVisits() { return rig.game.standIns->device.Journal().Count("OpenUrl"); }
};

}  // namespace

TEST_F(Prompts, TheRatingPromptComesOnceAtItsThresholdAndSendsThePlayerToTheStore) {
    GameApplication& app = *rig.App();
    // Set relative to the current progress, so the test holds whichever level the boot starts on.
    app.RatingMinLevel = app.levelIndexPos + app.numPlayedLevels + 2;  // the second win from now
    WinAndGoOn();
    rig.Seconds(1);
    EXPECT_EQ(Shown<RateView>(UILayer::OVERLAY), nullptr) << "not before the threshold";
    // Won without WinAndGoOn, which would press Next before the prompt over the results could be
    // checked.
    rig.Game()->SetWin();
    ASSERT_TRUE(rig.Until([&] { return Shown<RateView>(UILayer::OVERLAY) != nullptr; }, 10));
    EXPECT_TRUE(Tarvex::OfflineData(&rig.world).GetBool(GameApplication::HAS_SHOW_RATE)) << "remembered at once";

    const size_t visits = StoreVisits();
    rig.Seconds(1);
    Shown<RateView>(UILayer::OVERLAY)->OnRatingButtonPressed();
    EXPECT_EQ(StoreVisits(), visits + 1);
    const platform::JournalEntry* opened = rig.game.standIns->device.Journal().Last("OpenUrl");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->detail, "market://details?id=com.tarvex.flushgame");
    EXPECT_EQ(rig.CountTracked("press_rating"), 1);
    ASSERT_TRUE(rig.Until([&] { return Shown<RateView>(UILayer::OVERLAY) == nullptr; }, 5)) << "answering closes it";

    auto* results = Shown<ResultView>(UILayer::FOREGROUND);
    ASSERT_TRUE(rig.Until([&] { return (results = Shown<ResultView>(UILayer::FOREGROUND)) && results->objRvDoubleOffer->ActiveSelf(); }, 20));
    results->OnNextClicked();
    ASSERT_TRUE(rig.UntilLevelBegun(rig.Host()->LevelsBegun() + 1, 20));
    // A third win goes past the threshold, and the prompt must still stay away.
    WinAndGoOn();
    rig.Seconds(1);
    EXPECT_EQ(Shown<RateView>(UILayer::OVERLAY), nullptr) << "never again";
}

TEST_F(Prompts, TheUpdatePromptPausesTheLevelAndSendsThePlayerToTheStore) {
    rig.Host()->PushPausing(GameView::UPDATE_VIEW);
    UpdateView* view = nullptr;
    ASSERT_TRUE(rig.Until([&] { return (view = Shown<UpdateView>(UILayer::FOREGROUND)) != nullptr; }, 5));
    EXPECT_TRUE(rig.Game()->IsPause());
    const size_t visits = StoreVisits();
    view->OnUpdateButtonPressed();
    EXPECT_EQ(StoreVisits(), visits + 1);
    EXPECT_EQ(rig.CountTracked("press_update_game"), 1);
    // The view is used again after this second, so pressing the button must leave the prompt open
    // until OnClose.
    rig.Seconds(1);
    view->OnClose();
    EXPECT_TRUE(rig.Until([&] { return !rig.Game()->IsPause(); }, 5)) << "the level goes on once the prompt is gone";
    EXPECT_EQ(Shown<UpdateView>(UILayer::FOREGROUND), nullptr);
}
