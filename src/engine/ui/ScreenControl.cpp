/*
 * Decides which control a touch lands on. TopmostAt goes through the world's controls, lets
 * TakesTouchAt rule out those that cannot act, are let through or lie elsewhere, and keeps the
 * best of the rest by canvas order.
 */
#include "engine/ui/ScreenControl.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool ScreenControl::IsInteractable() const { return interactable && OpacityGroup::AllowsInteraction(*GetNode()); }

bool ScreenControl::TakesTouchAt(const glm::vec2& screenPoint) const {
    if (!CanAct()) return false;
    const Node& node = *GetNode();
    if (const Image* image = node.GetComponent<Image>(); image && !image->raycastTarget) return false;
    const UIRect* rect = node.GetComponent<UIRect>();
    // Without a UIRect a control has no area and is never hit.
    return rect && OpacityGroup::AllowsHits(node) && rect->ContainsScreenPoint(screenPoint);
}

ScreenControl* ScreenControl::TopmostAt(const World& world, const glm::vec2& screenPoint) {
    ScreenControl* best = nullptr;
    int bestOrder = 0;
    world.ForEachComponent<ScreenControl>([&](ScreenControl& c) {
        if (!c.TakesTouchAt(screenPoint)) return;
        const Canvas* canvas = c.GetNode()->GetComponentInParent<Canvas>();
        const int order = canvas ? canvas->sortingOrder : 0;
        // The first candidate gets in even with a negative order. On equal orders the later one
        // wins, so this relies on the controls being visited in scene order: orders 0, 1, 1, 0
        // pick the third.
        if (!best || order >= bestOrder) {
            best = &c;
            bestOrder = order;
        }
    });
    return best;
}

void ScreenControl::Describe(TypeBuilder& t) {
    t.Field<&ScreenControl::interactable>("interactable").Operation<&ScreenControl::SetInteractable>("SetInteractable");
}

}  // namespace engine
