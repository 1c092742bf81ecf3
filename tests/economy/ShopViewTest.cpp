// The shop screen from data/UI/Views with the shop's catalogue from data/Shop, over the payout rig.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PayoutRig.h"
#include "economy/money/MoneyUpdate.h"
#include "economy/shop/ShopView.h"
#include "engine/ui/OpacityGroup.h"
#include "economy/shop/TabButton.h"
#include "platform/storage/PreferenceStore.h"
#include "shell/persistence/OfflineData.h"
#include "support/ScratchFolder.h"

namespace {

// A save store that keeps what every write to the disk would have held: a crash keeps the last one.
class SnapshotStore : public platform::MemoryPreferenceStore {
public:
    // Copies the whole store on every flush, so each entry of written is the complete state a
    // restart would find after that write.
    bool Flush(std::string* = nullptr) override {
        written.push_back(values);
        return true;
    }
    // Gives missing when the key was absent from that write; a value of another type would throw
    // in std::get.
    int32_t WrittenInt(size_t write, const std::string& key, int32_t missing) const {
        const auto found = written[write].find(key);
        return found == written[write].end() ? missing : std::get<int32_t>(found->second);
    }
    std::vector<Values> written;
};

// Puts the shop screen on the payout rig. The tests drive it through cells and tabs and then
// compare three places: the view's cells, the catalogue with its saves, and the balance.
struct ShopScreen : ::testing::Test {
    PayoutRig rig;
    ShopView* view = nullptr;
    int refused = 0;

    ShopScreen() {
        rig.meta->OutofMoney = rig.Load<Events::BasicEvent>("Events/OutOfMoney");
        rig.meta->OutofMoney->Subscribe([this] { ++refused; });
    }
    void Open() {
        view = rig.Push<ShopView>("UI/Views/ShopView");
        ASSERT_NE(view, nullptr);
        // isClose is set during the show as well, so waiting for it to clear means the screen has
        // finished coming in.
        ASSERT_TRUE(rig.Until([&] { return !view->isClose; })) << "the close button comes with the end of the show";
    }
    ShopInfo& Info() { return *view->_shopInfo.Get(); }
    engine::OpacityGroup& Counter() {
        std::vector<MoneyUpdate*> counters;
        view->GetNode()->GetComponentsInChildren(counters);
        return *counters.at(0)->GetNode()->GetComponent<engine::OpacityGroup>();
    }
    Tarvex::OfflineData Saves() { return Tarvex::OfflineData(&rig.world); }
    ItemBlock& Skin(size_t i) { return *view->itemCharacters.at(i).Get(); }
    ItemBlock& Hat(size_t i) { return *view->itemHats.at(i).Get(); }
    // A cell shows its price as long as the item is not owned. Static, like Highlighted, so that
    // the restart test can use it without the fixture.
    static bool Priced(const ItemBlock& cell) { return cell.objPrice->ActiveSelf(); }
    static bool Highlighted(const ItemBlock& cell) { return cell.imgBG->color == cell.activeColor; }
    void ShowTab(ShopType type) {
        std::vector<TabButton*> tabs;
        rig.world.FindComponents(tabs);
        for (TabButton* tab : tabs)
            if (tab->type == type) tab->OnClick();
    }
};

}  // namespace

TEST_F(ShopScreen, ANewInstallOwnsAndWearsTheFirstSkinOnlyAndTheTabsReuseTheirCells) {
    Open();
    ASSERT_GE(view->itemCharacters.size(), 3u);
    EXPECT_EQ(view->shopType, ShopType::CHARACTER) << "the skins open first";
    EXPECT_FALSE(Priced(Skin(0)));
    EXPECT_TRUE(Highlighted(Skin(0)));
    for (size_t i = 1; i < view->itemCharacters.size(); ++i) {
        EXPECT_TRUE(Priced(Skin(i))) << i;
        EXPECT_FALSE(Highlighted(Skin(i))) << i;
    }
    EXPECT_EQ(Info().currentHat(Saves()), -1);

    // The address is kept to prove that switching tabs back and forth shows the same cell and not
    // a new one in its place.
    const ItemBlock* firstHat = &Hat(0);
    ShowTab(ShopType::HAT);
    EXPECT_EQ(view->shopType, ShopType::HAT);
    EXPECT_TRUE(Hat(0).GetNode()->ActiveSelf());
    EXPECT_FALSE(Skin(0).GetNode()->ActiveSelf());
    EXPECT_FALSE(Highlighted(Hat(0))) << "no hat is worn";
    ShowTab(ShopType::CHARACTER);
    ShowTab(ShopType::HAT);
    EXPECT_EQ(&Hat(0), firstHat);
    EXPECT_EQ(view->itemHats.size(), Info().ShopHatsList.size()) << "the cells are made once";
}

TEST_F(ShopScreen, AnItemCostsTwoHundredThousandAndIsThenWornAndOwned) {
    // The price is 200000: a balance one short of it is refused and stays as it was, the exact sum
    // leaves 0, and 450000 leaves 250000.
    struct Case {
        int64_t balance;
        bool bought;
        int64_t after;
    } cases[] = {{199999, false, 199999}, {200000, true, 0}, {450000, true, 250000}};
    Open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.balance);
        rig.meta->SetMoney(c.balance);
        const int refusedBefore = refused;
        // Skin 0 is owned from the start, so the cases use skins 1 to 3, and each purchase is a
        // first one.
        ItemBlock& cell = Skin(i + 1);
        cell.ClickedMe();
        EXPECT_EQ(rig.meta->Money(), c.after);
        EXPECT_EQ(refused, refusedBefore + (c.bought ? 0 : 1)) << "the out-of-money channel";
        if (!c.bought) {
            rig.Frames(2);
            EXPECT_LT(Counter().alpha, 1) << "the counter flashes";
            rig.Seconds(1);
        }
        EXPECT_EQ(Info().ShopCharsList[i + 1].IsUnlock(Saves()), c.bought);
        EXPECT_EQ(Priced(cell), !c.bought);
        EXPECT_EQ(Highlighted(cell), c.bought);
        if (c.bought) {
            EXPECT_EQ(Info().currentChar(Saves()), static_cast<int>(i + 1));
            EXPECT_FALSE(Highlighted(Skin(0)));
        }
    }
    EXPECT_FALSE(rig.log.Contains("has operation")) << "the flash finds its receivers";
    // An owned item is worn again for nothing, and the others of its list are not.
    rig.meta->SetMoney(5);
    Skin(0).ClickedMe();
    EXPECT_EQ(rig.meta->Money(), 5);
    EXPECT_EQ(Info().currentChar(Saves()), 0);
    EXPECT_TRUE(Highlighted(Skin(0)));
    // Skins 2 and 3 were bought above, so this also shows that an owned skin gives up its
    // highlight and its active mark.
    for (size_t i = 1; i < view->itemCharacters.size(); ++i) {
        EXPECT_FALSE(Highlighted(Skin(i))) << i;
        EXPECT_FALSE(Info().ShopCharsList[i].IsActive(Saves())) << i;
    }
}

TEST_F(ShopScreen, EveryWriteToTheDiskHoldsTheItemWithTheMoneyPaidForIt) {
    SnapshotStore store;
    rig.world.SetService<platform::PreferenceStore>(&store);
    Open();
    ShowTab(ShopType::HAT);
    rig.meta->SetMoney(300000);
    // Taken after the balance is set, so the loop looks only at writes made by the purchase.
    const size_t before = store.written.size();
    const std::string unlock = Info().ShopHatsList[2].name + "_Unlock";
    Hat(2).ClickedMe();
    ASSERT_GT(store.written.size(), before) << "the purchase is written at once";
    for (size_t w = before; w < store.written.size(); ++w) {
        // The purchase takes 300000 to 100000, so any lower balance means paid. Paid and unlocked
        // must agree in each write, both or neither; otherwise a crash in between would lose the
        // money or give the item away.
        const bool paid = store.WrittenInt(w, MetaController::SAVE_MONEY, 0) < 300000;
        EXPECT_EQ(paid, store.WrittenInt(w, unlock, 0) == 1) << "write " << w << ": money and item go together";
    }
    EXPECT_EQ(store.WrittenInt(store.written.size() - 1, ShopInfo::CURRENT_HAT, -1), 2);
    // The local store is destroyed before the fixture's rig, so the world has to be pointed back
    // at the rig's own store first.
    rig.world.SetService<platform::PreferenceStore>(&rig.saves.prefs);
}

TEST(ShopRestart, TheSelectionSurvivesARestart) {
    ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.json";
    {
        // The first session lives in its own block; once its rig and store are gone, only the file
        // carries the purchases over.
        PayoutRig rig;
        platform::FilePreferenceStore store(file);
        rig.world.SetService<platform::PreferenceStore>(&store);
        auto* view = rig.Push<ShopView>("UI/Views/ShopView");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(rig.Until([&] { return !view->isClose; }));
        // Enough for exactly two items at 200000 each: one skin and one hat.
        rig.meta->SetMoney(400000);
        view->itemCharacters.at(2)->ClickedMe();
        view->OnTabsUpdate(static_cast<int>(ShopType::HAT));
        view->itemHats.at(1)->ClickedMe();
        EXPECT_EQ(rig.meta->Money(), 0);
        rig.world.SetService<platform::PreferenceStore>(&rig.saves.prefs);
    }
    PayoutRig rig;
    platform::FilePreferenceStore store(file);
    // Exchanged before Push runs the first frames, so that what starts in them finds the file and
    // not the rig's own saves.
    rig.world.SetService<platform::PreferenceStore>(&store);
    auto* view = rig.Push<ShopView>("UI/Views/ShopView");
    ASSERT_NE(view, nullptr);
    const Tarvex::OfflineData saves(&rig.world);
    EXPECT_EQ(rig.meta->Money(), 0);
    EXPECT_EQ(view->_shopInfo->currentChar(saves), 2);
    EXPECT_EQ(view->_shopInfo->currentHat(saves), 1);
    EXPECT_TRUE(ShopScreen::Highlighted(*view->itemCharacters.at(2).Get()));
    EXPECT_FALSE(ShopScreen::Priced(*view->itemCharacters.at(2).Get()));
    EXPECT_FALSE(ShopScreen::Highlighted(*view->itemCharacters.at(0).Get()));
    EXPECT_TRUE(view->_shopInfo->ShopHatsList.at(1).IsUnlock(saves));
    rig.world.SetService<platform::PreferenceStore>(&rig.saves.prefs);
}

TEST_F(ShopScreen, TheMoneyVideoPaysThirtyThousandWithTwentyFiveCoinsEvenWhenItFails) {
    rig.StartAds();
    Open();
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a failed video" : "a watched video");
        ASSERT_TRUE(rig.Until([&] { return view->btnRewared->IsInteractable(); }, 30)) << "a video loaded";
        // Reset in each pass, so the failed video is also measured from 1000 and not from the
        // first payout.
        rig.meta->SetMoney(1000);
        if (fails) rig.sdk.QueueShow(platform::AdKind::REWARDED, {.displayFails = true});
        const size_t videos = rig.sdk.Journal().Count("ShowRewardedAd");
        ASSERT_TRUE(rig.Tap(view->btnRewared.Get()));
        EXPECT_FALSE(view->btnRewared->IsInteractable()) << "one video at a time";
        // A close request while the video is pending has to be ignored, or the payout would lose
        // its screen.
        view->OnClose();
        EXPECT_FALSE(view->isClose) << "the shop stays until the payout is done";
        ASSERT_TRUE(rig.Until([&] { return rig.Coins() > 0; }, 40));
        EXPECT_EQ(rig.Coins(), static_cast<size_t>(ShopView::VIDEO_COINS));
        // Both flags have to clear: until then the balance may still be changing and the next pass
        // could not begin.
        ASSERT_TRUE(rig.Until([&] { return !view->inNextLevelAnimation && !view->isWaitingVideo; }, 40));
        EXPECT_EQ(rig.meta->Money(), 1000 + ShopView::VIDEO_MONEY);
        EXPECT_EQ(rig.sdk.Journal().Count("ShowRewardedAd"), videos + 1);
    }
}
