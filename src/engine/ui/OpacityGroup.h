#pragma once
// Fades and locks a whole UI subtree at once (a view fading in, a panel waiting for its animation).
//
// Rules, over every enabled group on the node and its ancestors:
// - the drawn alpha is the product of the groups' alphas;
// - controls are interactable only while every group is interactable;
// - controls take touches only while every group blocks raycasts and has an alpha above 0: a
//   control that cannot be seen cannot be touched, so a view faded out but still active never
//   swallows touches meant for the game. Touches on such controls go on to what lies beneath.
#include "engine/core/Component.h"

namespace engine {

class TypeBuilder;

class OpacityGroup : public Component {
public:
    float alpha = 1;             // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float value);  // clamped to 0..1
    void SetInteractable(bool value) { interactable = value; }

    static float EffectiveAlpha(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsHits(const Node& node);

    static void Describe(TypeBuilder& t);
};

}  // namespace engine
