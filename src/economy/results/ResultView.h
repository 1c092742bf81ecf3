#pragma once
// The results screen after a won level. It fills the gift bar, then offers the win money (WIN_MONEY)
// or three times as much for watching a rewarded video, flies the coins into the balance, may show an
// interstitial, and then tells the level host (ShouldShowNextLevel) that the next level may start.
// A video that fails or cannot be shown pays the plain amount.
//
// One choice per screen: after Next or the video button the offer is gone and further presses do
// nothing, so a win is paid once. At the end of the level list the Next button is hidden and the
// video button leads on; it takes presses even without a ready video (paying the plain amount), so
// the player is never held on this screen by an ad that does not load. Until the choice, the shop and
// the settings open over it.
#include <cstdint>
#include <string>

#include "economy/gift/GiftDisplay.h"
#include "economy/shop/ItemBlock.h"
#include "engine/core/Task.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "shell/view/UIView.h"

namespace Tarvex {
class CrossPromoButton;
}

class ResultView : public UIView {
public:
    static constexpr int MAX_PHRASE = 68;        // ENDING_PHRASE_1 .. ENDING_PHRASE_68
    static constexpr int WIN_MONEY = 10000;
    static constexpr int VIDEO_MULTIPLIER = 3;
    static constexpr int32_t SHOP_PRICE = ItemBlock::UNLOCKPRICE;  // from this balance on, the shop is affordable
    static constexpr int FEW_COINS = 5, MANY_COINS = 25;
    static constexpr const char* GIFT_VIEW = "UI/Views/GiftView";
    static constexpr const char* SHOP_VIEW = "UI/Views/ShopView";
    static constexpr const char* SETTING_VIEW = "UI/Views/SettingView";

    // --- scene data
    engine::Ref<engine::TextLabel> endContent;       // the level's end text
    engine::Ref<engine::TextLabel> congrateContent;  // a random congratulation
    engine::Ref<engine::Button> nextButton;          // not interactable until the next level has loaded
    engine::Ref<engine::Button> btnRewared;
    engine::Ref<Tarvex::CrossPromoButton> crossPromoButton;
    engine::Ref<engine::Node> objLoading, objVideo;  // marks on the video button: loading, ready
    engine::Ref<GiftDisplay> _giftDisplay;
    engine::Ref<engine::Node> objRvDoubleOffer;      // both choices; hidden until the gift bar is done
    engine::Ref<engine::TextLabel> txtMoney;         // the video's amount
    engine::Ref<engine::TextLabel> txtWinMoney;      // the plain amount
    engine::Ref<engine::NodeTemplate> moneyFlyTemplate;
    engine::Ref<engine::UIRect> tfToPosition, tfStartPosition, tfStartPositionNormal, tfContainMoney;
    engine::Ref<engine::Node> objWarning;            // the shop is affordable or a video is ready

    // --- state
    bool shouldShowNextLevel = false;
    bool isClick = false;  // a choice was made
    int multipleMoney = 1;
    int winMoney = 10;
    bool inNextLevelAnimation = false;
    bool isEndLevel = false;
    std::string endContentID;

    // --- for the level host
    void ShowEndText(const std::string& contentID);
    void SetEndLevel(bool value);
    void EnableNextButton();
    bool ShouldShowNextLevel() const { return shouldShowNextLevel; }

    // --- buttons
    void OnDoubleMoney();
    void OnNextClicked();
    // The shop and the settings, over this screen; not once a choice is made (the level host pops
    // the top of the layer when the next level comes).
    void OnShop();
    void OnSettingPressed();
    // The back key: the same as Next (where Next is hidden, the video button's way).
    void OnClose() override;

    void OnProgressBack(bool isGift);
    void OnRewardedVideoReady();
    void OnEndRewardedVideo(bool success);
    void UpdateNextButton();
    void UpdateLanguageText();

    void OnLoaded() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnUnloaded() override;
    static void Describe(engine::TypeBuilder& t);

private:
    bool IsDebugMode() const;
    bool AreAdsOn() const;
    void SetVideoReady(bool ready);
    void AnimationMoneyNextLevel();
    engine::Task PayOut();
    void OnMoveToNextLevel();

    uint32_t languageSubscription = 0;
    bool isVideoSubscribed = false;
};
