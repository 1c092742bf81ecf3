/*
 * Runs the results screen from the gift bar to the signal for the next level. OnLoaded sets the
 * amounts and starts the bar, and OnProgressBack then reveals the offer. Next and the video button
 * each set isClick, settle multipleMoney and, after an advertisement if one is shown, meet in
 * AnimationMoneyNextLevel. PayOut flies the coins, adds the money and calls OnMoveToNextLevel,
 * which raises shouldShowNextLevel. Subscriptions to language changes and loaded videos last from
 * OnActivated to OnDeactivated.
 */
#include "economy/results/ResultView.h"

#include "ads/AdMediation.h"
#include "audio/SoundSystem.h"
#include "economy/money/MetaController.h"
#include "economy/money/MoneyAnimation.h"
#include "economy/money/MoneyHelper.h"
#include "economy/results/CharacterHome.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "localization/EventListener.h"
#include "localization/Localization.h"
#include "services/tracking/Tracking.h"
#include "services/xpromo/CrossPromo.h"
#include "services/xpromo/CrossPromoButton.h"
#include "shell/level/GameApplication.h"
#include "shell/view/UIManager.h"

bool ResultView::IsDebugMode() const {
    const GameApplication* app = GameApplication::Instance();
    return app && app->IsDebugMode();
}

bool ResultView::AreAdsOn() const {
    const GameApplication* app = GameApplication::Instance();
    // Without an application object ads count as on, whereas debug mode counts as off.
    return !app || app->isShowAds;
}

void ResultView::OnLoaded() {
    UIView::OnLoaded();
    if (UIManager* ui = UIManager::Instance()) ui->TriggerConfetti();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(ExSoundIDs::SFX_CHEER);
    // The amount starts at the video's value, and each way to the plain payout sets it back to 1.
    // The labels read "+30K" and "+10K".
    multipleMoney = VIDEO_MULTIPLIER;
    winMoney = WIN_MONEY;
    if (engine::TextLabel* label = txtMoney.Get())
        label->SetText("+" + MoneyHelper::AbbreviateNumber(static_cast<float>(VIDEO_MULTIPLIER * WIN_MONEY)));
    if (engine::TextLabel* label = txtWinMoney.Get())
        label->SetText("+" + MoneyHelper::AbbreviateNumber(static_cast<float>(winMoney)));
    // Hidden before the bar starts, so that a bar which reports back at once is not overruled by
    // this line.
    SetShown(objRvDoubleOffer, false);
    if (GiftDisplay* gift = _giftDisplay.Get()) {
        // The callback holds a reference, not a bare pointer, because the screen may be gone when
        // the bar finishes.
        gift->StartProgress([view = engine::Ref<ResultView>(this)](bool isGift) {
            if (ResultView* self = view.Get()) self->OnProgressBack(isGift);
        });
    } else {
        OnProgressBack(false);
    }
}

void ResultView::OnActivated() {
    UIView::OnActivated();
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) home->OnShow();
    if (Tarvex::CrossPromo* promo = Tarvex::CrossPromo::Instance()) {
        const UIManager* ui = UIManager::Instance();
        promo->UpdateButton(crossPromoButton.Get(), ui && ui->IsLayerEmpty(UILayer::OVERLAY));
    }
    UpdateLanguageText();
    // 0 stands for no subscription, so activating the screen again does not subscribe twice.
    if (Events::EventListener* languages = Events::EventListener::Instance(); languages && !languageSubscription)
        languageSubscription = languages->Subscribe([this] { UpdateLanguageText(); });
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (ads && !isVideoSubscribed) {
        ads->RegisterRewardedLoadedCallback(this, [this] { OnRewardedVideoReady(); });
        isVideoSubscribed = true;
    }
    UpdateNextButton();
    SetVideoReady(false);
    MetaController* meta = MetaController::Instance();
    SetShown(objWarning, meta && meta->Money() >= SHOP_PRICE);
    // Comes last because it turns on the video mark and the warning, which the lines above have
    // just set without regard to the video.
    if (ads && ads->IsRewardedVideoReady()) OnRewardedVideoReady();
}

void ResultView::OnDeactivated() {
    if (Events::EventListener* languages = Events::EventListener::Instance(); languages && languageSubscription)
        languages->Unsubscribe(languageSubscription);
    languageSubscription = 0;
    if (Ads::AdMediation* ads = Ads::AdMediation::Instance(); ads && isVideoSubscribed)
        ads->UnRegisterRewardedLoadedCallback(this);
    isVideoSubscribed = false;
    UIView::OnDeactivated();
}

void ResultView::OnUnloaded() {
    if (CharacterHome* home = CharacterHome::Find(GetWorld())) home->OnHide();
    UIView::OnUnloaded();
}

void ResultView::ShowEndText(const std::string& contentID) {
    endContentID = contentID;
    if (engine::TextLabel* label = endContent.Get()) label->SetText(Localization::GetTextWithID(contentID));
}

void ResultView::SetEndLevel(bool value) {
    isEndLevel = value;
    // Both the Next button and the video button depend on isEndLevel, so both are worked out
    // again.
    UpdateNextButton();
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (!isClick) SetVideoReady(ads && ads->IsRewardedVideoReady());
}

void ResultView::EnableNextButton() {
    if (engine::Button* next = nextButton.Get()) next->SetInteractable(true);
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (!isClick) SetVideoReady(ads && ads->IsRewardedVideoReady());
}

void ResultView::UpdateNextButton() {
    if (engine::Button* next = nextButton.Get()) next->GetNode()->SetActive(IsDebugMode() || !isEndLevel);
}

void ResultView::SetVideoReady(bool ready) {
    // At the end of the list the video button is the only way on: it must work without a video.
    const bool usable = ready || (isEndLevel && !IsDebugMode());
    // A choice already made overrules everything else, so a video that loads late cannot bring the
    // button back.
    if (engine::Button* button = btnRewared.Get()) button->SetInteractable(usable && !isClick);
    // The marks follow the video itself, not the button: at the end of the list the button can be
    // pressed while it shows the loading mark.
    SetShown(objLoading, !ready);
    SetShown(objVideo, ready);
}

void ResultView::OnRewardedVideoReady() {
    if (isClick) return;
    SetVideoReady(true);
    SetShown(objWarning, true);
}

void ResultView::UpdateLanguageText() {
    // A change of language also draws a new phrase, while the end text keeps its ID and is only
    // looked up again.
    if (engine::TextLabel* label = congrateContent.Get())
        label->SetText(Localization::GetTextWithID("ENDING_PHRASE_" + std::to_string(Rand().RangeInt(1, MAX_PHRASE))));
    if (!endContentID.empty()) ShowEndText(endContentID);
}

void ResultView::OnProgressBack(bool isGift) {
    // The choices appear even when a gift was won; the gift view opens over them.
    SetShown(objRvDoubleOffer, true);
    if (!isGift) return;
    if (UIManager* ui = UIManager::Instance()) ui->PushView(GIFT_VIEW, UILayer::FOREGROUND);
}

void ResultView::OnDoubleMoney() {
    if (isClick) return;
    isClick = true;
    SetShown(objRvDoubleOffer, false);
    Tarvex::SDK::Tracking::Send(GetWorld(), "RV_MULTIPLEMONEY_CLICK");
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    // Debug mode counts as a watched video and pays three times the win; without ad mediation the
    // result is a failure and pays it once.
    if (IsDebugMode() || !ads) return OnEndRewardedVideo(IsDebugMode());
    ads->ShowRewardedVideo(
        [view = engine::Ref<ResultView>(this)](bool success) {
            if (ResultView* self = view.Get()) self->OnEndRewardedVideo(success);
        },
        nullptr);
}

void ResultView::OnEndRewardedVideo(bool success) {
    Tarvex::SDK::Tracking::Send(GetWorld(), success ? "RV_MULTIPLEMONEY_SUCCESS" : "RV_MULTIPLEMONEY_FAIL");
    if (!success) multipleMoney = 1;
    AnimationMoneyNextLevel();
}

void ResultView::OnNextClicked() {
    if (isClick) return;
    isClick = true;
    SetShown(objRvDoubleOffer, false);
    // Set before the ad, because PayOut reads it for the sum, the coins' start and their number.
    multipleMoney = 1;
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    if (!AreAdsOn() || !ads) return AnimationMoneyNextLevel();
    ads->ShowInterstitial([view = engine::Ref<ResultView>(this)] {
        if (ResultView* self = view.Get()) self->AnimationMoneyNextLevel();
    });
}

void ResultView::OnShop() {
    if (UIManager* ui = UIManager::Instance(); ui && !isClick) ui->PushView(SHOP_VIEW, UILayer::FOREGROUND);
}

void ResultView::OnSettingPressed() {
    if (UIManager* ui = UIManager::Instance(); ui && !isClick) ui->PushView(SETTING_VIEW, UILayer::FOREGROUND);
}

void ResultView::OnClose() {
    const engine::Button* next = nextButton.Get();
    // While Next is visible but still waiting for the level, the back key does nothing; it does
    // not fall through to the video button.
    if (next && next->GetNode()->ActiveSelf()) {
        if (next->IsInteractable()) OnNextClicked();
    } else if (const engine::Button* video = btnRewared.Get(); video && video->IsInteractable()) {
        OnDoubleMoney();
    }
}

void ResultView::AnimationMoneyNextLevel() {
    // A second call during a payout is dropped, so the money is not added twice.
    if (!IsActiveAndEnabled() || inNextLevelAnimation) return;
    inNextLevelAnimation = true;
    StartTask(PayOut());
}

engine::Task ResultView::PayOut() {
    engine::NodeTemplate* coin = moneyFlyTemplate.Get();
    engine::UIRect* container = tfContainMoney.Get();
    const engine::Ref<engine::UIRect>& start = multipleMoney == 1 ? tfStartPositionNormal : tfStartPosition;
    // The coins are decoration: when the template or a position is not set, none fly and the money
    // is still paid.
    if (coin && container && start && tfToPosition) {
        MoneyAnimation::Launch(*GetWorld(), *coin, *container, MoneyAnimation::PointIn(*container, *start),
                               MoneyAnimation::PointIn(*container, *tfToPosition),
                               multipleMoney < 2 ? FEW_COINS : MANY_COINS);
    }
    co_await engine::RealSeconds(multipleMoney == 1 ? 0.5 : 1.0);
    // Must come before OnMoveToNextLevel, which clears both factors. A watched video adds 3 *
    // 10000 = 30000.
    if (MetaController* meta = MetaController::Instance())
        meta->AddMoney(static_cast<int64_t>(multipleMoney) * winMoney);
    co_await engine::RealSeconds(1);
    OnMoveToNextLevel();
    inNextLevelAnimation = false;
}

void ResultView::OnMoveToNextLevel() {
    Ads::AdMediation* ads = Ads::AdMediation::Instance();
    // The flag rises at once after a multiplied payout, at the end of the list outside debug mode,
    // or without ads. Otherwise it waits for the interstitial's callback.
    if ((isEndLevel && !IsDebugMode()) || multipleMoney != 1 || !AreAdsOn() || !ads) {
        shouldShowNextLevel = true;
    } else {
        ads->ShowInterstitial([view = engine::Ref<ResultView>(this)] {
            if (ResultView* self = view.Get()) self->shouldShowNextLevel = true;
        });
    }
    // With winMoney at 0, a payout started later on this screen would add nothing.
    multipleMoney = 0;
    winMoney = 0;
}

void ResultView::Describe(engine::TypeBuilder& t) {
    UIView::Describe(t);
    t.Field<&ResultView::endContent>("endContent")
        .Field<&ResultView::congrateContent>("congrateContent")
        .Field<&ResultView::nextButton>("nextButton")
        .Field<&ResultView::btnRewared>("btnRewared")
        .Field<&ResultView::crossPromoButton>("crossPromoButton")
        .Field<&ResultView::objLoading>("objLoading")
        .Field<&ResultView::objVideo>("objVideo")
        .Field<&ResultView::_giftDisplay>("_giftDisplay")
        .Field<&ResultView::objRvDoubleOffer>("objRvDoubleOffer")
        .Field<&ResultView::txtMoney>("txtMoney")
        .Field<&ResultView::txtWinMoney>("txtWinMoney")
        .Field<&ResultView::moneyFlyTemplate>("moneyFlyTemplate")
        .Field<&ResultView::tfToPosition>("tfToPosition")
        .Field<&ResultView::tfStartPosition>("tfStartPosition")
        .Field<&ResultView::tfStartPositionNormal>("tfStartPositionNormal")
        .Field<&ResultView::tfContainMoney>("tfContainMoney")
        .Field<&ResultView::objWarning>("objWarning")
        .Operation<&ResultView::OnDoubleMoney>("OnDoubleMoney")
        .Operation<&ResultView::OnNextClicked>("OnNextClicked")
        .Operation<&ResultView::OnShop>("OnShop")
        .Operation<&ResultView::OnSettingPressed>("OnSettingPressed")
        .Operation<&ResultView::OnClose>("OnClose");
}

ENGINE_REGISTER_COMPONENT(ResultView, "ResultView")
