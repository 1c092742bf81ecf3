/*
 * Keeps instances of one template for reuse, split into those waiting and those handed out. Get
 * takes a waiting node or makes a new one, Deactive puts one back, and CleanUpObjects takes all
 * back at once and trims the stock to max_size. Nodes may be destroyed elsewhere while the pool
 * still refers to them, so Get and CleanUpObjects test them with IsUsable.
 */
#include "framework/helpers/NodePool.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/NodeTemplate.h"

namespace Helpers {

NodePool::NodePool(engine::World& world, const engine::NodeTemplate& source, int size, engine::Node* parent)
    : max_size(size), world(&world), source(&source), parent(parent) {
    for (int i = 0; i < size; ++i)
        if (engine::Node* node = Create()) deactiveGroup.emplace_back(node);
}

bool NodePool::IsUsable(const engine::Ref<engine::Node>& node) {
    return node && !node->IsDestroying();
}

void NodePool::DropDead(std::vector<engine::Ref<engine::Node>>& group) {
    std::erase_if(group, [](const engine::Ref<engine::Node>& n) { return !IsUsable(n); });
}

engine::Node* NodePool::Create() {
    // A pool whose parent is gone must not scatter instances over the scene root.
    if (parent.IsSet() && !IsUsable(parent)) return nullptr;
    if (!source) return nullptr;
    engine::Node* node = engine::Instantiate(*world, *source, parent.Get());
    if (!node) return nullptr;
    node->SetLocalPosition(glm::vec3(0));
    node->SetLocalRotation(glm::quat(1, 0, 0, 0));
    node->SetActive(false);
    return node;
}

// Dead nodes are thrown away as they are met. The node is not activated here, and a reused one
// keeps the place it was left in; max_size does not limit how many are handed out.
engine::Node* NodePool::Get() {
    engine::Node* node = nullptr;
    while (!node && !deactiveGroup.empty()) {
        const engine::Ref<engine::Node> top = deactiveGroup.back();
        deactiveGroup.pop_back();
        if (IsUsable(top)) node = top.Get();
    }
    if (!node) node = Create();
    if (node) activeGroup.emplace_back(node);
    return node;
}

void NodePool::Deactive(engine::Node* node) {
    if (!node) return;
    const engine::Ref<engine::Node> ref(node);
    std::erase(activeGroup, ref);
    node->SetActive(false);
    // A node returned twice must be listed once, or Get would hand it to two users.
    if (std::find(deactiveGroup.begin(), deactiveGroup.end(), ref) == deactiveGroup.end())
        deactiveGroup.push_back(ref);
}

void NodePool::CleanUpObjects() {
    DropDead(deactiveGroup);
    // Newest first, so the oldest lose out when room runs short: with max_size 3, one waiting and
    // four handed out, the two newest are kept and two destroyed.
    for (auto it = activeGroup.rbegin(); it != activeGroup.rend(); ++it) {
        if (!IsUsable(*it)) continue;
        engine::Node* node = it->Get();
        if (static_cast<int>(deactiveGroup.size()) < max_size) {
            node->SetActive(false);
            deactiveGroup.push_back(*it);
        } else {
            engine::Destroy(node);
        }
    }
    activeGroup.clear();
    // Deactive adds without looking at max_size, so the stock may be over it. A negative max_size
    // counts as 0, which stops the loop before back() is called on an empty group.
    while (static_cast<int>(deactiveGroup.size()) > std::max(max_size, 0)) {
        engine::Destroy(deactiveGroup.back().Get());
        deactiveGroup.pop_back();
    }
}

}  // namespace Helpers
