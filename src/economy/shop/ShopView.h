#pragma once
// The shop ("UI/Views/ShopView", foreground layer): the player's skins and hats in two tabs, each item
// a cell (ItemBlock) to buy or select, and money for a rewarded video. Opened from the results screen
// and from the level host's shop button; the opener sets whenClosed when it paused something.
//
// The money video pays VIDEO_MONEY with VIDEO_COINS flying coins even when the video fails (the
// failure is tracked). From the video request to the end of the payout the shop cannot be closed, so
// the money cannot be left behind; outside debug mode the button waits for the next video to load.
//
// The character display stands behind the shop while it is open and is put back as it was when it
// closes (hidden again over a level).
#include <cstdint>
#include <vector>

#include "economy/shop/ItemBlock.h"
#include "economy/shop/ShopInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/events/Events.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "shell/view/UIView.h"

class ShopView : public UIView {
public:
    static constexpr int32_t VIDEO_MONEY = 30000;
    static constexpr int VIDEO_COINS = 25;
    static constexpr double PAYOUT_SECONDS = 1;  // the coins' flight before the money counts

    // --- scene data
    engine::Ref<ShopInfo> _shopInfo;
    engine::Ref<engine::Node> tfContent;  // parent of the cells
    engine::Ref<engine::NodeTemplate> hatTemplate;
    engine::Ref<engine::Node> objLoading, objVideo;  // marks on the video button: loading, ready
    engine::Ref<engine::NodeTemplate> characterTemplate;
    engine::Ref<engine::Button> btnRewared;
    engine::Ref<engine::Node> objClose;
    engine::Ref<Events::IntEvent> HatChangeEvent, CharacterChangeEvent;  // the cells recolour on these
    engine::Ref<Events::IntEvent> TabsChangeEvent;                      // the tabs and this view hear it
    engine::Ref<engine::Animator> _handAnimator;  // a pointing hand; trigger "show"
    engine::Ref<engine::NodeTemplate> moneyFlyTemplate;
    engine::Ref<engine::UIRect> tfToPosition, tfStartPosition, tfContainMoney;

    // --- state
    ShopType shopType = ShopType::CHARACTER;
    std::vector<engine::Ref<ItemBlock>> itemHats, itemCharacters;  // cells made so far, in list order
    bool isClose = true;                // closed, or not yet open for closing
    bool inNextLevelAnimation = false;  // the video's payout runs
    bool isWaitingVideo = false;        // from the video request to the end of its payout

    void OnTabsUpdate(int pos);
    void UpdateShopDisplay();
    void OnCharItemClick(int pos);
    void OnHatItemClick(int pos);
    void OnDoubleMoney();
    void OnEndRewardedVideo(bool success);
    void OnRewardedVideoReady();
    void OnShowHandAnimation();
    void OnClose() override;

    void OnLoaded() override;
    void OnActivated() override;
    void OnUnloaded() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& t);

private:
    void SetVideoReady(bool ready);
    engine::Task PayOut();
    // Makes the cells of one list the first time it is shown.
    void MakeCells(const engine::Ref<engine::NodeTemplate>& cellTemplate, size_t count,
                   std::vector<engine::Ref<ItemBlock>>& cells);

    bool characterWasShown = false;
    uint32_t tabsSubscription = 0;
};
