#pragma once
// The fill-up level's HUD: the one-second countdown ring that runs while the current box is full, and
// the life icons (peanuts), coloured one by one as foam misses. The ring counts on the frame's time
// whatever the game's run state, and tells ProgressDoneEvent when it completes.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "shell/view/UIView.h"

namespace engine {
class Animator;
class Image;
class NodeTemplate;
class TypeBuilder;
}  // namespace engine

namespace FillUpGame {

class HUD : public UIView {
public:
    static constexpr float MAX_TIMER = 1;  // seconds a box must stay full

    // --- template data
    engine::Ref<engine::Node> Content;           // everything the HUD shows
    engine::Ref<engine::Image> circleProgress;   // the ring, filled by the countdown
    engine::Ref<engine::Animator> circleAnimator;  // bool "show": shows and hides the ring
    engine::Ref<engine::Node> peanutParent;
    engine::Ref<engine::NodeTemplate> peanutTemplate;  // one life icon: an Image at its root
    glm::vec4 failColor{1, 0, 0, 1};

    // --- state
    std::vector<engine::Ref<engine::Image>> peanuts;  // the life icons, found once
    int failID = -1;  // the last icon coloured
    float ticker = 0;
    bool isTrigger = false;  // the countdown runs
    std::function<void()> ProgressDoneEvent;

    // Starts the countdown from 0 and shows the ring; nothing while it runs.
    void TriggerProgression();
    // Stops the countdown and hides the ring; nothing unless it runs.
    void DismissProgression();
    // Colours the next life icon.
    void TriggerFailPeanut();
    // Makes the life icons once (count of them at least, in a row); later calls only make them all
    // white again.
    void InitPeanuts(int count);
    void Refresh();
    void ResetPeanutColors();
    void SetVisibility(bool visibility);

    void OnUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void SetRingFill(float fill);
};

}  // namespace FillUpGame
