/*
 * Keeps the node tree, its ownership and its cached world transforms. Setters store local values
 * and mark the subtree stale; the world matrix is rebuilt only when somebody reads it, and that
 * read also arms the observers for the next change. Moves between owners take the node's
 * unique_ptr out of one list and put it into another, with the parent and scene pointers updated
 * along the way. A node in a live scene also reports attachment, activity changes and new
 * components to the world, after its own state is up to date.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    // Children and components go with the node. Hooks have run already when the world destroyed it;
    // a detached node that was never live has no hooks to run.
    components.clear();
    children.clear();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

bool Node::IsDestroyRequested() const {
    for (const Node* n = this; n; n = n->parent)
        if (n->destroying || n->destroyRequested) return true;
    return false;
}

// A scene that is unloading no longer counts, so late changes to its nodes are stored without
// being reported to the world.
bool Node::IsLive() const { return scene && scene->IsLive() && !scene->IsUnloading(); }

World* Node::GetWorld() const { return scene ? scene->GetWorld() : nullptr; }

void Node::SetLayer(int value) {
    if (value == layer) return;
    layer = value;
    for (NodeObserver* o = observers; o; o = o->nextObserver) o->OnLayerChanged(*this);
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    if (IsLive()) scene->GetWorld()->RefreshSubtree(this);
}

Node* Node::FindChild(std::string_view path) const {
    const Node* current = this;
    // For "A/B" the first round looks for "A" and leaves "B", which has no slash and ends the
    // loop. An empty path gives this node itself. Among siblings of the same name only the first
    // is searched, even if the rest of the path exists under a later one.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : current->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(current);
}

int Node::SiblingIndex() const {
    if (parent) {
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this) return static_cast<int>(i);
    } else if (scene) {
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (scene->roots[i].get() == this) return static_cast<int>(i);
    }
    // A detached node has no list to be found in and also gets 0.
    return 0;
}

// The walk starts at the node itself, so a node counts as its own child here; SetParent relies on
// the ancestor walk to refuse cycles.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

std::unique_ptr<Node> Node::DetachFromOwner() {
    if (parent) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        // Ownership is moved out before the erase, which then destroys only an empty pointer and
        // not this node. The scene pointer is left as it was; AttachTo replaces it for the whole
        // subtree.
        std::unique_ptr<Node> self = std::move(*it);
        list.erase(it);
        parent = nullptr;
        return self;
    }
    if (scene) return scene->ReleaseRoot(this);
    return nullptr;
}

void Node::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& c : children) c->SetSceneRecursive(newScene);
}

void Node::AttachTo(Node* newParent, Scene* newScene, std::unique_ptr<Node> self) {
    parent = newParent;
    SetSceneRecursive(newScene);
    if (newParent) newParent->children.push_back(std::move(self));
    else if (newScene) newScene->roots.push_back(std::move(self));
    MarkDirty();
    // Last, so that the world finds the parent, the scene pointers and the owner's list already in
    // place.
    if (IsLive()) newScene->GetWorld()->OnAttached(this);
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // Read before the move, while the old parent still applies. The read also clears the stale
    // flag, so MarkDirty in AttachTo reaches the observers.
    const glm::mat4 world = WorldMatrix();
    Scene* targetScene = newParent ? newParent->scene : scene;
    std::unique_ptr<Node> self = DetachFromOwner();
    if (!self) return;  // a detached root has no owner to move it from; use AddChild instead
    AttachTo(newParent, targetScene, std::move(self));
    if (keepWorldPose) {
        // Solves parent * local = world: under an unrotated, unscaled parent at x = 10, a node at
        // world x = 12 gets local x = 2. Position, rotation and scale cannot hold shear, so the
        // skew part is dropped.
        const glm::mat4 local = newParent ? glm::inverse(newParent->WorldMatrix()) * world : world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        glm::decompose(local, scale, rotation, translation, skew, perspective);
        localPosition = translation;
        localRotation = rotation;
        localScale = scale;
        // Needed again: an observer or the world may have read the matrix during AttachTo, caching
        // it with the old local values.
        MarkDirty();
    }
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->AttachTo(this, scene, std::move(child));
    return raw;
}

Node* Node::CreateChild(std::string childName) { return AddChild(std::make_unique<Node>(std::move(childName))); }

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node = this;
    components.push_back(std::move(component));
    // The mask only gains bits, so observers are told just when this component brings a hook that
    // the node lacked.
    const ContactHookMask before = contactHooks;
    contactHooks |= raw->ContactHooks();
    if (contactHooks != before)
        for (NodeObserver* o = observers; o; o = o->nextObserver) o->OnContactHooksChanged(*this);
    if (IsLive()) GetWorld()->RefreshComponent(raw);
    return raw;
}

// --- transform

void Node::MarkDirty() {
    // Children are dirty already and the observers were told when they became so: nobody has read their
    // matrix since.
    if (worldDirty) return;
    // Set before the observers are told, so one that reads the pose in its call gets a rebuilt
    // matrix and not the old cached one.
    worldDirty = true;
    for (NodeObserver* o = observers; o; o = o->nextObserver) o->OnTransformChanged(*this);
    for (auto& c : children) c->MarkDirty();
}

void Node::AddObserver(NodeObserver& observer) {
    // The list runs through the observers themselves and the newest comes first. This overwrites
    // the observer's link, which is why it can be on one node only.
    observer.nextObserver = observers;
    observers = &observer;
}

void Node::RemoveObserver(NodeObserver& observer) {
    for (NodeObserver** link = &observers; *link; link = &(*link)->nextObserver)
        if (*link == &observer) {
            *link = observer.nextObserver;
            // The notifying loops read this link after each call, so an observer that removed
            // itself during a call would cut off those behind it.
            observer.nextObserver = nullptr;
            return;
        }
}

void Node::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkDirty();
}
void Node::SetLocalRotation(const glm::quat& value) {
    localRotation = value;
    MarkDirty();
}
void Node::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkDirty();
}
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }
// The y angle comes from an arc sine and stays within -90 to 90 degrees: 120 about y reads back as
// 60, with x and z turned by 180.
glm::vec3 Node::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

const glm::mat4& Node::WorldMatrix() const {
    if (worldDirty) {
        // Applied right to left: scale, rotation, translation. With scale 2 and position 5, a
        // point at x = 1 lands at x = 7.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                          glm::scale(glm::mat4(1), localScale);
        // Refreshes stale ancestors first, so a node is not marked fresh on top of an outdated
        // parent matrix.
        worldMatrix = parent ? parent->WorldMatrix() * local : local;
        worldDirty = false;
    }
    return worldMatrix;
}

glm::vec3 Node::Position() const { return glm::vec3(WorldMatrix()[3]); }

// Multiplies the rotations up to the root, so scale has no influence. It reads no matrix, and so
// does not arm the observers again.
glm::quat Node::Rotation() const {
    glm::quat r = localRotation;
    for (const Node* p = parent; p; p = p->parent) r = p->localRotation * r;
    return r;
}

glm::vec3 Node::LossyScale() const {
    const glm::mat4& m = WorldMatrix();
    // Lengths of the axis columns, so the sign of a negative scale is lost.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Node::SetPosition(const glm::vec3& value) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2. The
    // parent's matrix must be invertible, so none of its scales may be 0.
    SetLocalPosition(parent ? glm::vec3(glm::inverse(parent->WorldMatrix()) * glm::vec4(value, 1)) : value);
}

void Node::SetRotation(const glm::quat& value) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

glm::vec3 Node::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Node::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Node::TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1)); }
glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}
// Rotation only: the length of the vector is kept, whatever the scale.
glm::vec3 Node::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

void Node::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // A target at the node's own position gives no direction, and normalizing a zero vector would
    // divide by zero.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace engine
