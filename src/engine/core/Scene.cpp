/*
 * Owns the root nodes and looks nodes up from them by name. Node::AttachTo does the insertion into
 * the list, and a root that moves elsewhere leaves through ReleaseRoot.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string nodeName) { return AddRoot(std::make_unique<Node>(std::move(nodeName))); }

Node* Scene::AddRoot(std::unique_ptr<Node> node) {
    Node* raw = node.get();
    raw->AttachTo(nullptr, this, std::move(node));
    return raw;
}

Node* Scene::FindNode(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash this is the whole path. Only the first root of that name is searched.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots)
        if (r->Name() == rootName) return slash == std::string_view::npos ? r.get() : r->FindChild(path.substr(slash + 1));
    return nullptr;
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node* node) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == node; });
    // Null tells Node::SetParent that there is nothing to move.
    if (it == roots.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    roots.erase(it);
    return owned;
}

}  // namespace engine
