#pragma once
// The "2/4" counter that pops up when a level's target count changes and hides itself displayTime
// after the last change.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class TextLabel;
class TypeBuilder;
}  // namespace engine

namespace Characters {

class TargetUpdater : public engine::Component {
public:
    engine::Ref<engine::TextLabel> content;  // shows currentTarget "/" maxTarget
    engine::Ref<engine::Animator> animator;  // triggers "show" and "hide"
    int maxTarget = 4;
    int currentTarget = 0;
    float ticker = 0;         // seconds of game time since the last change while showing
    float displayTime = 2;    // seconds the counter stays up after the last change

    // New goal; the count so far stays.
    void SetTarget(int target);
    // One more reached; the text never goes past maxTarget.
    void NextTarget();
    // Back to 0; a showing counter hides at once and keeps its text until it shows again.
    void Reset();
    bool IsShowing() const { return showing.IsRunning(); }

    static void Describe(engine::TypeBuilder& t);

private:
    void UpdateText();
    void StartShowing();
    void Fire(const char* trigger);
    engine::Task Showing();

    engine::TaskHandle showing;  // stops with the component when it is disabled
};

}  // namespace Characters
