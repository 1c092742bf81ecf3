/*
 * Shows the gift amount and then takes one of two ways: OnDoubleMoney asks for a rewarded video
 * and leads to PayOut whatever the result, while OnNormalMoney closes without paying. Button
 * presses, ad answers and the back key can come in any order, so the four state flags decide what
 * each may still do.
 */
#include "economy/gift/GiftView.h"

#include "ads/AdMediation.h"
#include "economy/money/MetaController.h"
#include "economy/money/MoneyAnimation.h"
#include "engine/data/TypeRegistry.h"
#include "services/tracking/Tracking.h"
#include "shell/persistence/OfflineData.h"

void GiftView::OnLoaded() {
    UIView::OnLoaded();
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    SetVideoReady(ads && ads->IsRewardedVideoReady());
    multiple = Tarvex::OfflineData(GetWorld()).GetInt(TIMEOPENGIFT, 1);
    Tarvex::SDK::Tracking::Send(GetWorld(), "GIFT_SHOWING");
    // The default count of 1 gives 1000 + 100 x 1 = 1100. The amount is fixed here, so the later
    // change of `multiple` does not alter the payout.
    CURRENTMONEY = GIFT_BASE + static_cast<int64_t>(GIFT_STEP) * multiple;
    if (engine::TextLabel* amount = lbMoney.Get()) amount->SetText(std::to_string(CURRENTMONEY));
    if (ads) ads->RegisterRewardedLoadedCallback(this, [this] { OnRewardedVideoReady(); });
}

void GiftView::OnUnloaded() {
    // The registered callback holds a plain `this`, so it has to be removed before the view goes.
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance()) ads->UnRegisterRewardedLoadedCallback(this);
    UIView::OnUnloaded();
}

void GiftView::SetVideoReady(bool ready) {
    if (engine::Button* button = btnRewared.Get()) button->SetInteractable(ready);
    SetShown(objLoading, !ready);
    SetShown(objVideo, ready);
}

void GiftView::OnRewardedVideoReady() {
    // A video that loads after the player has chosen must not enable the button again.
    if (!isAccepted && !isClosing) SetVideoReady(true);
}

void GiftView::OnDoubleMoney() {
    if (isAccepted || isClosing) return;
    // Set before the video is asked for, so that a second press is ignored and OnClose refuses
    // until the payout is done.
    isAccepted = true;
    // From here on this only picks the number of flying coins: 3 is not below 2, so PayOut
    // launches 25.
    multiple = ACCEPT_MULTIPLE;
    Tarvex::SDK::Tracking::Send(GetWorld(), "GIFT_ACCEPT");
    SetShown(objButtons, false);
    SetVideoReady(false);
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    // Without an ads service the answer is a failure at once, and the box still pays.
    if (!ads) return OnEndRewardedVideo(false);
    // The ads may answer after this view is gone; the weak handle then drops the answer.
    ads->ShowRewardedVideo(
        [view = engine::Ref<GiftView>(this)](bool success) {
            if (GiftView* self = view.Get()) self->OnEndRewardedVideo(success);
        },
        nullptr);
}

void GiftView::OnNormalMoney() {
    if (isAccepted || isClosing) return;
    Tarvex::SDK::Tracking::Send(GetWorld(), "GIFT_CANCEL");
    OnClose();
}

void GiftView::OnEndRewardedVideo(bool success) {
    Tarvex::SDK::Tracking::Send(GetWorld(), success ? "RV_REWARED_GIFT_SUCCESS" : "RV_REWARED_GIFT_FAIL");
    // A repeated answer is tracked but does not pay twice: one flag covers the running payout, the
    // other the time after it.
    if (inNextLevelAnimation || isPaid) return;
    inNextLevelAnimation = true;
    StartTask(PayOut());
}

engine::Task GiftView::PayOut() {
    if (engine::Animator* box = _boxAnimator.Get()) box->SetTrigger("open");
    co_await engine::RealSeconds(1);
    engine::NodeTemplate* coin = moneyFlyTemplate.Get();
    engine::UIRect* container = tfContainMoney.Get();
    // The coins are only for show; if scene data for them is unset, the money is still added
    // below.
    if (coin && container && tfStartPosition && tfToPosition) {
        MoneyAnimation::Launch(*GetWorld(), *coin, *container, MoneyAnimation::PointIn(*container, *tfStartPosition),
                               MoneyAnimation::PointIn(*container, *tfToPosition),
                               multiple < 2 ? FEW_COINS : MANY_COINS);
    }
    co_await engine::RealSeconds(1);
    if (MetaController* meta = MetaController::Instance()) meta->AddMoney(CURRENTMONEY);
    // Has to be set before OnClose, which would otherwise refuse to close an accepted box.
    isPaid = true;
    inNextLevelAnimation = false;
    OnClose();
}

void GiftView::OnClose() {
    // Once the box is accepted, the payout closes it: the back key meanwhile would take the money
    // with the view.
    if (isClosing || (isAccepted && !isPaid)) return;
    isClosing = true;
    UIView::OnClose();
}

void GiftView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&GiftView::objLoading>("objLoading")
        .Field<&GiftView::objVideo>("objVideo")
        .Field<&GiftView::btnRewared>("btnRewared")
        .Field<&GiftView::objButtons>("objButtons")
        .Field<&GiftView::lbMoney>("lbMoney")
        .Field<&GiftView::_boxAnimator>("_boxAnimator")
        .Field<&GiftView::moneyFlyTemplate>("moneyFlyTemplate")
        .Field<&GiftView::tfToPosition>("tfToPosition")
        .Field<&GiftView::tfStartPosition>("tfStartPosition")
        .Field<&GiftView::tfContainMoney>("tfContainMoney")
        .Operation<&GiftView::OnDoubleMoney>("OnDoubleMoney")
        .Operation<&GiftView::OnNormalMoney>("OnNormalMoney")
        .Operation<&GiftView::OnClose>("OnClose");
}

ENGINE_REGISTER_COMPONENT(GiftView, "GiftView")
