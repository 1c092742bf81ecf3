#pragma once
// What the 2D and 3D contact trackers share when they call the hooks of one side of a contact. A side is
// a collider: its hooks run on the components of its node and, when its body sits on another node, of
// its body's node.
#include "engine/core/Component.h"

namespace engine {

enum class ContactPhase { ENTER, STAY, EXIT };

// The bit of the hook that a contact of the kind runs in the phase.
constexpr ContactHookMask ContactHookOf(bool threeD, bool trigger, ContactPhase phase) {
    return static_cast<ContactHookMask>(1u << ((threeD ? 6 : 0) + (trigger ? 3 : 0) + static_cast<int>(phase)));
}
static_assert(ContactHookOf(false, false, ContactPhase::STAY) == ContactHook::COLLISION_STAY_2D);
static_assert(ContactHookOf(false, true, ContactPhase::EXIT) == ContactHook::TRIGGER_EXIT_2D);
static_assert(ContactHookOf(true, false, ContactPhase::ENTER) == ContactHook::COLLISION_ENTER_3D);
static_assert(ContactHookOf(true, true, ContactPhase::EXIT) == ContactHook::TRIGGER_EXIT_3D);

// The hooks that components on the side's nodes override.
inline ContactHookMask SideHooks(const Node& colliderNode, const Node* bodyNode) {
    return colliderNode.ContactHooks() | (bodyNode ? bodyNode->ContactHooks() : ContactHookMask(0));
}

// Whether a side may still hear of a contact: an enter or a stay only while both colliders are enabled;
// nothing once its node is requested for destruction or its scene unloads.
bool SideMayHear(const Component& self, const Component& other, ContactPhase phase);

// Calls hear(component, other) for each enabled component of the side's nodes whose class overrides
// hook, the collider's node first. The hooks may destroy or disable anything: a node destroyed meanwhile
// is left, and once other is destroyed nobody more hears of it.
template <class Collider, class Hear>
void CallSideHooks(Node& colliderNode, Node* bodyNode, ContactHookMask hook, Collider& other, Hear&& hear) {
    const Ref<Collider> otherRef(&other);
    Node* nodes[2] = {&colliderNode, bodyNode != &colliderNode ? bodyNode : nullptr};
    for (Node* node : nodes) {
        if (!node || !(node->ContactHooks() & hook)) continue;
        const Ref<Node> nodeRef(node);
        for (size_t i = 0; nodeRef && i < node->ComponentCount(); ++i) {
            Component* c = node->ComponentAt(i);
            if (!(c->ContactHooks() & hook) || !c->IsActiveAndEnabled()) continue;
            Collider* o = otherRef.Get();
            if (!o) return;
            hear(*c, *o);
        }
    }
}

}  // namespace engine
