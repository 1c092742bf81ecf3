#pragma once
// The gift box offered when the gift bar is full: the player opens it by watching a rewarded video,
// or declines it. The box pays GIFT_BASE + GIFT_STEP x the gift count ("TIMEOPENGIFT", 1 unless a
// later feature raises it): 1,100. A video that fails still opens the box and pays; the failure is
// tracked. The view closes itself after the payout, and cannot be closed while it pays.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/NodeTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "shell/view/UIView.h"

class GiftView : public UIView {
public:
    static constexpr const char* TIMEOPENGIFT = "TIMEOPENGIFT";
    static constexpr int GIFT_BASE = 1000;
    static constexpr int GIFT_STEP = 100;
    static constexpr int ACCEPT_MULTIPLE = 3;
    static constexpr int FEW_COINS = 10, MANY_COINS = 25;

    // --- scene data
    engine::Ref<engine::Node> objLoading, objVideo;  // marks on the video button: loading, ready
    engine::Ref<engine::Button> btnRewared;
    engine::Ref<engine::Node> objButtons;
    engine::Ref<engine::TextLabel> lbMoney;
    engine::Ref<engine::Animator> _boxAnimator;  // trigger "open"
    engine::Ref<engine::NodeTemplate> moneyFlyTemplate;
    engine::Ref<engine::UIRect> tfToPosition, tfStartPosition, tfContainMoney;

    // --- state
    int multiple = 1;
    int64_t CURRENTMONEY = GIFT_BASE;
    bool isAccepted = false;            // the video was asked for: one per box
    bool inNextLevelAnimation = false;  // the payout runs
    bool isPaid = false;
    bool isClosing = false;             // closed once; a second close would pop the screen below

    void OnLoaded() override;
    void OnUnloaded() override;
    void OnDoubleMoney();
    void OnNormalMoney();
    void OnRewardedVideoReady();
    void OnEndRewardedVideo(bool success);
    void OnClose() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void SetVideoReady(bool ready);
    engine::Task PayOut();
};
