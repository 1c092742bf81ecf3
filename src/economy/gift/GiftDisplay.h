#pragma once
// The gift bar of the results screen. Each won level moves it on by PERCENTGAP (every level in debug
// mode); the level that takes it to 100 % offers the gift box, and the bar starts again from 0. The
// value the next results screen starts from is kept in the save store under "CURRENTPERCENT".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

class GiftDisplay : public engine::Component {
public:
    static constexpr const char* CURRENTPERCENT = "CURRENTPERCENT";
    static constexpr int DEBUG_PERCENTGAP = 100;
    static constexpr float FILL_SECONDS = 1;  // real time the bar takes for one step

    // --- scene data
    engine::Ref<engine::UIRect> tfMoving;      // the bar's moving end, at x = per% of MaxMovingX
    engine::Ref<engine::Image> fill;           // the filled part of the bar (fillAmount = per%); may be unset
    engine::Ref<engine::TextLabel> percentText;
    int PERCENTGAP = 15;
    float MaxMovingX = 580;  // canvas units

    // --- state
    int currentPer = 0;
    std::function<void(bool isGift)> OnCompleteAnimation;

    // Stores the next start value at once, then fills the bar by one step and calls `callBack`
    // with whether it reached 100 %.
    void StartProgress(std::function<void(bool isGift)> callBack);
    // Shows `per` (cut to 100).
    void OnUpdatePercent(int per);

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Task Progress();
};
