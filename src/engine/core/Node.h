#pragma once
// A scene object: name, tag, layer, active flag, transform, owned children and owned components.
//
// A node is "live" while it belongs to a scene that the world has activated; only live, active nodes
// run component hooks. Nodes built outside a live scene (a template being instantiated, a scene being
// loaded) run no hooks until they are attached, and then every creation hook of the subtree runs
// before any enable hook.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ContactHooks.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Node;
class Scene;
class World;

// Told of the changes to a node that an engine system keeps a copy of (the physics keeps Bullet and Box2D
// in line with the nodes they are told of, the navigation its agents), so that system looks only at the
// nodes that changed instead of polling every one. Observers must not change nodes from the calls.
class NodeObserver {
public:
    // The world transform went stale: the node's own transform changed, an ancestor's did, or it moved
    // to another parent. Told once until the node's world matrix is read again (WorldMatrix, Position...),
    // so an observer that reads the pose when told is told of the next change too, and one added to a
    // node whose matrix is stale hears nothing until that matrix is read.
    virtual void OnTransformChanged(Node& node) = 0;
    // SetLayer gave the node another layer.
    virtual void OnLayerChanged(Node&) {}
    // A component added to the node overrides a contact hook that none before it did (ContactHooks grew).
    virtual void OnContactHooksChanged(Node&) {}

protected:
    ~NodeObserver() = default;

private:
    friend class Node;
    NodeObserver* nextObserver = nullptr;
};

class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    // --- identity
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }  // index into the world's named layers
    void SetLayer(int value);

    // --- activity
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    bool IsLive() const;            // in an activated scene of a world
    bool IsDestroying() const { return destroying; }
    // Destroy was called on this node or an ancestor for the end of this frame (or it is going now):
    // contact dispatch and similar callbacks skip such nodes.
    bool IsDestroyRequested() const;

    // --- hierarchy. A node owns its children; a root node is owned by its scene.
    Node* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    World* GetWorld() const;
    size_t ChildCount() const { return children.size(); }
    Node* Child(size_t index) const { return children[index].get(); }
    // Direct child by name, or a path of names separated by '/'.
    Node* FindChild(std::string_view path) const;
    // Moves this node under newParent (nullptr: to the root of its scene). keepWorldPose keeps the
    // world transform instead of the local one.
    void SetParent(Node* newParent, bool keepWorldPose = false);
    // Takes ownership of a detached node and makes it the last child of this one.
    Node* AddChild(std::unique_ptr<Node> child);
    Node* CreateChild(std::string childName);
    int SiblingIndex() const;
    bool IsChildOf(const Node* ancestor) const;

    // --- transform (local position, rotation as a quaternion, scale; world matrix cached)
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;  // degrees

    const glm::mat4& WorldMatrix() const;
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    glm::vec3 EulerAngles() const;  // world rotation, degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 Forward() const;  // +z of the node in world space
    glm::vec3 Right() const;    // +x
    glm::vec3 Up() const;       // +y
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // An observer is told of the node's changes until it is removed; it must be removed before it goes,
    // and is on at most one node at a time.
    void AddObserver(NodeObserver& observer);
    void RemoveObserver(NodeObserver& observer);

    // --- components. The node owns them; order is the order they were added.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    size_t ComponentCount() const { return components.size(); }
    // The contact hooks that some component added to the node overrides (see Component::ContactHooks);
    // a component removed since still counts. Contact delivery skips a node that has none of a hook.
    ContactHookMask ContactHooks() const { return contactHooks; }
    Component* ComponentAt(size_t index) const { return components[index].get(); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This node first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Calls visit(T&) for each of those, in the same order, allocating nothing: for look-ups made every
    // frame. visit must not add, remove or move nodes or components.
    template <class T, class F>
    void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const;
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend void Destroy(Node* node, float delaySeconds);

    void MarkDirty();
    void SetSceneRecursive(Scene* newScene);
    std::unique_ptr<Node> DetachFromOwner();
    void AttachTo(Node* newParent, Scene* newScene, std::unique_ptr<Node> self);
    template <class F>
    bool VisitDepthFirst(F&& visit, bool includeInactive) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool destroying = false;
    bool destroyRequested = false;

    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    ContactHookMask contactHooks = 0;
    NodeObserver* observers = nullptr;

    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};
    mutable glm::mat4 worldMatrix{1};
    mutable bool worldDirty = true;
};

template <class F>
bool Node::VisitDepthFirst(F&& visit, bool includeInactive) const {
    if (!includeInactive && !activeSelf) return false;
    if (visit(*this)) return true;
    for (const auto& child : children)
        if (child->VisitDepthFirst(visit, includeInactive)) return true;
    return false;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    T* found = nullptr;
    VisitDepthFirst([&](const Node& n) { return (found = n.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ForEachComponentInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
}

template <class T, class F>
void Node::ForEachComponentInChildren(F&& visit, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    VisitDepthFirst(
        [&](const Node& n) {
            for (const auto& c : n.components)
                if (auto* t = dynamic_cast<T*>(c.get())) visit(*t);
            return false;
        },
        includeInactive);
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
