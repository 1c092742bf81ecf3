#pragma once
// A scene: a named set of root nodes, owned by the world. A scene is live once the world has
// activated it; the persistent scene (nodes that survive scene changes) is live from the start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World* world, std::string name) : world(world), name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    World* GetWorld() const { return world; }
    bool IsLive() const { return live; }
    bool IsUnloading() const { return unloading; }

    size_t RootCount() const { return roots.size(); }
    Node* Root(size_t index) const { return roots[index].get(); }
    Node* CreateNode(std::string nodeName);  // a new root node
    Node* AddRoot(std::unique_ptr<Node> node);
    // Root by name, or a path "Root/Child/Grandchild".
    Node* FindNode(std::string_view path) const;

    // Components of type T on the scene's nodes, roots in order, depth first.
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }
    // The same components, each handed to visit(T&), allocating nothing (see Node::ForEachComponentInChildren).
    template <class T, class F>
    void ForEachComponent(F&& visit, bool includeInactive = false) const {
        for (const auto& root : roots) root->ForEachComponentInChildren<T>(visit, includeInactive);
    }
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Node;

    std::unique_ptr<Node> ReleaseRoot(Node* node);

    World* world;
    std::string name;
    bool live = false;
    bool unloading = false;
    std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace engine
