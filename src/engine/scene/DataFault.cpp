/*
 * Walks a node tree depth first and turns the first non-empty component fault into a message that
 * locates its node by path and its component by type.
 */
#include "engine/scene/DataFault.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

std::string NodePath(const Node& node) {
    std::string path = node.Name();
    for (const Node* up = node.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

}  // namespace

std::string FirstDataFault(const Node& node) {
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* component = node.ComponentAt(i);
        std::string fault = component->DataFault();
        if (fault.empty()) continue;
        // A component whose type the registry cannot give is still reported, under the plain word
        // "component".
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*component);
        return "node \"" + NodePath(node) + "\" (" + (type ? type->name : "component") + "): " + fault;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (std::string fault = FirstDataFault(*node.Child(i)); !fault.empty()) return fault;
    return {};
}

}  // namespace engine
