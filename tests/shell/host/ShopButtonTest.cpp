// The level host's shop button in the whole game, booted offline from data/.
#include <gtest/gtest.h>

#include "economy/shop/ShopView.h"
#include "engine/input/InputSystem.h"
#include "shell/GameRig.h"
#include "shell/view/UIManager.h"

TEST(ShopButton, OpensTheShopOverThePausedLevelAndGoesAfterTheFirstTouch) {
    GameRig rig;
    ASSERT_TRUE(rig.UntilLevelBegun(1));
    GameView& host = *rig.Host();
    ASSERT_TRUE(host.objShopButton->ActiveSelf()) << "shown when a level begins";
    host.OnViewShop();
    ShopView* shop = nullptr;
    ASSERT_TRUE(rig.Until([&] { return (shop = UIManager::Instance()->GetActiveView<ShopView>(UILayer::FOREGROUND)) && !shop->isClose; }, 5));
    EXPECT_TRUE(rig.Game()->IsPause());
    shop->OnClose();
    ASSERT_TRUE(rig.Until([&] { return !rig.Game()->IsPause(); }, 5)) << "the level goes on when the shop has gone";

    // A mouse click whose press and release reach the same frame.
    rig.game.input->PointerDown(0, {270, 700});
    rig.game.input->PointerUp(0, {270, 700});
    rig.Seconds(0.1);
    EXPECT_TRUE(host.objShopButton->ActiveSelf()) << "still there for the touch that reaches it";
    rig.Seconds(0.3);
    EXPECT_FALSE(host.objShopButton->ActiveSelf()) << "gone 0.2 s after the level's first touch";
}
