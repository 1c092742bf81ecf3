/*
 * Works out what the opacity groups on a node and its ancestors allow together: drawn alpha,
 * interaction and hits. The three queries share one walk up the parents and differ only in the
 * function they hand to it. Nothing is cached, so a changed group counts from the next query.
 */
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Calls fn on every enabled group from node up to the root; stops when fn returns false.
template <class F>
bool EveryGroup(const Node& node, F&& fn) {
    for (const Node* n = &node; n; n = n->Parent()) {
        // A node may carry several groups, so its whole component list is scanned.
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const OpacityGroup*>(n->ComponentAt(i));
            if (g && g->Enabled() && !fn(*g)) return false;
        }
    }
    // Also reached when there is no group at all, which leaves such a node unrestricted.
    return true;
}

}  // namespace

void OpacityGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

float OpacityGroup::EffectiveAlpha(const Node& node) {
    float product = 1;
    EveryGroup(node, [&](const OpacityGroup& g) {
        // Clamped here too, because alpha can be written without SetAlpha. Two groups of 0.5 give
        // 0.25.
        product *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return product;
}

bool OpacityGroup::AllowsInteraction(const Node& node) {
    return EveryGroup(node, [](const OpacityGroup& g) { return g.interactable; });
}

bool OpacityGroup::AllowsHits(const Node& node) {
    return EveryGroup(node, [](const OpacityGroup& g) { return g.blocksRaycasts && g.alpha > 0; });
}

void OpacityGroup::Describe(TypeBuilder& t) {
    t.Field<&OpacityGroup::alpha>("alpha")
        .Field<&OpacityGroup::interactable>("interactable")
        .Field<&OpacityGroup::blocksRaycasts>("blocksRaycasts")
        .Operation<&OpacityGroup::SetAlpha>("SetAlpha")
        .Operation<&OpacityGroup::SetInteractable>("SetInteractable");
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::OpacityGroup, "OpacityGroup")
