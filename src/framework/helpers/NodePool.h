#pragma once
// A pool of reusable instances of one template (effects, bullets, coins), so a busy level does not
// build and destroy nodes every few frames.
//
// Every instance is built under the pool's parent at the parent's origin with no rotation of its own,
// and is handed out still inactive: the caller places it, then activates it. The pool holds weak
// references only; the scene owns the nodes, so an instance destroyed by anyone else simply stops
// counting. The pool itself is a plain object, typically a field of the game component that made it,
// and must not outlive the world it was made in.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
class NodeTemplate;
class World;
}  // namespace engine

namespace Helpers {

class NodePool {
public:
    // Builds size instances at once. A null parent puts them at the root of the world's newest scene.
    NodePool(engine::World& world, const engine::NodeTemplate& source, int size, engine::Node* parent);

    // An inactive instance, newly built when none is waiting. Null only when the template cannot be
    // instantiated or the parent the pool was given has been destroyed.
    engine::Node* Get();
    // Get()'s node's component T; when the node has none it goes straight back to the pool and the
    // answer is null.
    template <class T>
    T* Get();
    // Takes a node back: no longer handed out, deactivated, waiting. A node already waiting stays
    // waiting once, so it is never handed out twice.
    void Deactive(engine::Node* node);
    // Takes back every handed-out node, newest first, keeping at most max_size waiting and destroying
    // the rest.
    void CleanUpObjects();

    int max_size = 0;
    std::vector<engine::Ref<engine::Node>> deactiveGroup;  // waiting; the back is handed out next
    std::vector<engine::Ref<engine::Node>> activeGroup;    // handed out, oldest first

private:
    engine::Node* Create();
    void DropDead(std::vector<engine::Ref<engine::Node>>& group);
    static bool IsUsable(const engine::Ref<engine::Node>& node);

    engine::World* world;
    engine::Ref<const engine::NodeTemplate> source;
    engine::Ref<engine::Node> parent;
};

template <class T>
T* NodePool::Get() {
    engine::Node* node = Get();
    if (!node) return nullptr;
    if (T* component = node->GetComponent<T>()) return component;
    Deactive(node);
    return nullptr;
}

}  // namespace Helpers
