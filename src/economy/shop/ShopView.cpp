/*
 * Runs the shop screen: two tabs of item cells and a button that shows a rewarded video. A tab
 * change reaches OnTabsUpdate through the tab channel, and UpdateShopDisplay then makes missing
 * cells, shows those of the chosen tab and binds them to their items. A press in a cell comes back
 * through OnCharItemClick or OnHatItemClick, which select in ShopInfo and raise the view's own
 * channel. The video path runs from OnDoubleMoney through OnEndRewardedVideo to PayOut, with
 * isWaitingVideo set meanwhile to hold off closing and further requests.
 */
#include "economy/shop/ShopView.h"

#include "ads/AdMediation.h"
#include "economy/money/MetaController.h"
#include "economy/money/MoneyAnimation.h"
#include "economy/results/CharacterHome.h"
#include "engine/data/TypeRegistry.h"
#include "services/tracking/Tracking.h"
#include "shell/level/GameApplication.h"
#include "shell/persistence/Logger.h"
#include "shell/persistence/OfflineData.h"

namespace {
bool IsDebugMode() {
    const GameApplication* app = GameApplication::Instance();
    return app && app->IsDebugMode();
}
}  // namespace

void ShopView::OnLoaded() {
    UIView::OnLoaded();
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) {
        // Noted before OnShow, which may change it; OnUnloaded picks its hide call by this value.
        characterWasShown = home->IsShown();
        home->OnShow();
    }
    SetShown(objClose, false);
    // While this is true both closing and the video button are refused; OnActivated lifts it once
    // the view has shown.
    isClose = true;
    if (engine::Node* content = tfContent.Get())
        for (size_t i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
    // MakeCells fills only an empty list, so the references to the destroyed cells must go or no
    // new cells would be made.
    itemHats.clear();
    itemCharacters.clear();
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (ads) ads->RegisterRewardedLoadedCallback(this, [this] { OnRewardedVideoReady(); });
    SetVideoReady(ads && ads->IsRewardedVideoReady());
    // With a channel, OnTabsUpdate is reached through the subscription made in OnEnable; it is
    // called directly only when there is none.
    if (Events::IntEvent* tabs = TabsChangeEvent.Get()) tabs->Raise(static_cast<int>(ShopType::CHARACTER));
    else OnTabsUpdate(static_cast<int>(ShopType::CHARACTER));
}

// After the show animation (the manager activates a view once it has shown).
void ShopView::OnActivated() {
    UIView::OnActivated();
    SetShown(objClose, true);
    isClose = false;
}

void ShopView::OnUnloaded() {
    // The registered callback captures this view, so it must not stay behind after the unload.
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->UnRegisterRewardedLoadedCallback(this);
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) {
        if (characterWasShown) home->OnHide();
        else home->OnHideChar();
    }
    UIView::OnUnloaded();
}

// The view hears its own tab channel from code: the cells it makes depend on it, whatever the data.
void ShopView::OnEnable() {
    if (Events::IntEvent* tabs = TabsChangeEvent.Get(); tabs && !tabsSubscription)
        tabsSubscription = tabs->Subscribe([this](int pos) { OnTabsUpdate(pos); });
}

// The handle is zeroed even when the channel is gone, since OnEnable subscribes only while it is
// zero.
void ShopView::OnDisable() {
    if (Events::IntEvent* tabs = TabsChangeEvent.Get(); tabs && tabsSubscription) tabs->Unsubscribe(tabsSubscription);
    tabsSubscription = 0;
}

// A value other than that of HAT shows the characters, so an unknown tab number still gives a
// usable page.
void ShopView::OnTabsUpdate(int pos) {
    shopType = pos == static_cast<int>(ShopType::HAT) ? ShopType::HAT : ShopType::CHARACTER;
    UpdateShopDisplay();
}

// Makes one hidden cell per item, in list order, so a cell's index is its item's position. A list
// that already has cells is left alone, which lets tab changes reuse them. On a failure the cells
// made so far are kept and the rest are not tried.
void ShopView::MakeCells(const engine::Ref<engine::NodeTemplate>& cellTemplate, size_t count,
                         std::vector<engine::Ref<ItemBlock>>& cells) {
    engine::Node* content = tfContent.Get();
    const engine::NodeTemplate* made = cellTemplate.Get();
    if (!content || !made || !cells.empty()) return;
    for (size_t i = 0; i < count; ++i) {
        std::string error;
        engine::Node* node = engine::Instantiate(*GetWorld(), *made, content, &error);
        ItemBlock* cell = node ? node->GetComponent<ItemBlock>() : nullptr;
        if (!cell) {
            Tarvex::Logger::Error("ShopView: " + made->Path() + (node ? " has no ItemBlock at its root" : ": " + error));
            // The instance was already placed under the content node, so a template without an
            // ItemBlock must not leave it there.
            if (node) engine::Destroy(node);
            return;
        }
        node->SetActive(false);
        cells.push_back(cell);
    }
}

void ShopView::UpdateShopDisplay() {
    ShopInfo* shop = _shopInfo.Get();
    if (!shop) return;
    MakeCells(hatTemplate, shop->ShopHatsList.size(), itemHats);
    MakeCells(characterTemplate, shop->ShopCharsList.size(), itemCharacters);
    // Both tabs share one content node, so the cells of both are hidden before the chosen ones are
    // shown.
    for (auto* cells : {&itemHats, &itemCharacters})
        for (const engine::Ref<ItemBlock>& cell : *cells)
            if (ItemBlock* block = cell.Get()) block->GetNode()->SetActive(false);

    const Tarvex::OfflineData saves(GetWorld());
    const bool hats = shopType == ShopType::HAT;
    const auto& cells = hats ? itemHats : itemCharacters;
    const int current = hats ? shop->currentHat(saves) : shop->currentChar(saves);
    for (size_t i = 0; i < cells.size(); ++i) {
        ItemBlock* cell = cells[i].Get();
        if (!cell) continue;
        const int pos = static_cast<int>(i);
        cell->GetNode()->SetActive(true);
        // The cast gives both branches the common base type, so data refers to the item in the
        // list and not to a copy. The index fits because the cells were made from that list's
        // size.
        ShopData& data = hats ? static_cast<ShopData&>(shop->ShopHatsList[i]) : shop->ShopCharsList[i];
        if (!hats && pos == 0) data.SetUnlock(saves, true);  // the first skin is always owned
        // The stored index and the active flag are separate entries. On a new install the index
        // reads as 0 with no flag written yet, so the flag is set here, before SetData reads it
        // for the background. A current hat of -1 matches no cell.
        if (pos == current) data.SetActive(saves, true);
        cell->SetData(*shop, shopType, pos, [this, hats](int at) { hats ? OnHatItemClick(at) : OnCharItemClick(at); });
    }
}

// The selection is stored before the view's channel is raised, so listeners that read the store
// find the new one.
void ShopView::OnCharItemClick(int pos) {
    if (ShopInfo* shop = _shopInfo.Get()) shop->SellectChar(Tarvex::OfflineData(GetWorld()), pos);
    if (Events::IntEvent* changed = CharacterChangeEvent.Get()) changed->Raise(pos);
}

void ShopView::OnHatItemClick(int pos) {
    if (ShopInfo* shop = _shopInfo.Get()) shop->SellectHat(Tarvex::OfflineData(GetWorld()), pos);
    if (Events::IntEvent* changed = HatChangeEvent.Get()) changed->Raise(pos);
}

void ShopView::SetVideoReady(bool ready) {
    if (engine::Button* button = btnRewared.Get()) button->SetInteractable(ready);
    SetShown(objLoading, !ready);
    SetShown(objVideo, ready);
}

void ShopView::OnRewardedVideoReady() {
    // A video that loads during a request or payout must not enable the button early; PayOut asks
    // for readiness itself when it ends.
    if (!isWaitingVideo) SetVideoReady(true);
}

void ShopView::OnDoubleMoney() {
    if (isWaitingVideo || isClose) return;
    // Set before the ad is asked for, so a second press cannot start another request.
    isWaitingVideo = true;
    SetVideoReady(false);
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (!ads) return OnEndRewardedVideo(false);
    // The callback holds a reference and not the bare pointer, because the view may be gone by the
    // time the ad ends.
    ads->ShowRewardedVideo(
        [view = engine::Ref<ShopView>(this)](bool success) {
            if (ShopView* self = view.Get()) self->OnEndRewardedVideo(success);
        },
        nullptr);
}

void ShopView::OnEndRewardedVideo(bool success) {
    Tarvex::SDK::Tracking::Send(GetWorld(), success ? "RV_SHOP_MOREMONEY_SUCCESS" : "RV_SHOP_MOREMONEY_FAIL");
    // The flag admits one PayOut at a time; PayOut clears it when it is done.
    if (inNextLevelAnimation || !IsActiveAndEnabled()) return;
    inNextLevelAnimation = true;
    StartTask(PayOut());
}

// Runs as a task across frames: the coins fly, the money is added after PAYOUT_SECONDS, and only
// then is the view released for closing or another video. The coins are only for show, so the
// money does not depend on the animation's scene references being set.
engine::Task ShopView::PayOut() {
    engine::NodeTemplate* coin = moneyFlyTemplate.Get();
    engine::UIRect* container = tfContainMoney.Get();
    if (coin && container && tfStartPosition && tfToPosition)
        MoneyAnimation::Launch(*GetWorld(), *coin, *container, MoneyAnimation::PointIn(*container, *tfStartPosition),
                               MoneyAnimation::PointIn(*container, *tfToPosition), VIDEO_COINS);
    // Real seconds, so a slowed or paused game time does not hold up the payout.
    co_await engine::RealSeconds(PAYOUT_SECONDS);
    if (MetaController* meta = MetaController::Instance()) meta->AddMoney(VIDEO_MONEY);
    inNextLevelAnimation = false;
    isWaitingVideo = false;
    // Readiness is asked anew because load callbacks were ignored while waiting. If no video is
    // ready, the button stays off until OnRewardedVideoReady is called.
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    // Debug runs may ask again at once; players wait for the next video.
    if (IsDebugMode() || (ads && ads->IsRewardedVideoReady())) SetVideoReady(true);
}

void ShopView::OnShowHandAnimation() {
    if (engine::Animator* hand = _handAnimator.Get()) hand->SetTrigger("show");
}

void ShopView::OnClose() {
    // Refused before the view has fully shown, after a first close, and while a video or its
    // payout is pending.
    if (isClose || isWaitingVideo) return;
    isClose = true;
    UIView::OnClose();
}

// The cells, the flags and the tab subscription are made at run time and are not registered;
// shopType is, though OnLoaded asks for the character tab each time.
void ShopView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&ShopView::_shopInfo>("_shopInfo")
        .Field<&ShopView::tfContent>("tfContent")
        .Field<&ShopView::hatTemplate>("hatTemplate")
        .Field<&ShopView::objLoading>("objLoading")
        .Field<&ShopView::objVideo>("objVideo")
        .Field<&ShopView::characterTemplate>("characterTemplate")
        .Field<&ShopView::btnRewared>("btnRewared")
        .Field<&ShopView::objClose>("objClose")
        .Field<&ShopView::HatChangeEvent>("HatChangeEvent")
        .Field<&ShopView::CharacterChangeEvent>("CharacterChangeEvent")
        .Field<&ShopView::TabsChangeEvent>("TabsChangeEvent")
        .Field<&ShopView::_handAnimator>("_handAnimator")
        .Field<&ShopView::moneyFlyTemplate>("moneyFlyTemplate")
        .Field<&ShopView::tfToPosition>("tfToPosition")
        .Field<&ShopView::tfStartPosition>("tfStartPosition")
        .Field<&ShopView::tfContainMoney>("tfContainMoney")
        .Field<&ShopView::shopType>("shopType")
        .Operation<&ShopView::OnTabsUpdate>("OnTabsUpdate")
        .Operation<&ShopView::OnDoubleMoney>("OnDoubleMoney")
        .Operation<&ShopView::OnShowHandAnimation>("OnShowHandAnimation");
}

ENGINE_REGISTER_COMPONENT(ShopView, "ShopView")
