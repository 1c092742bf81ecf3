// Nodes take calls from data too: a button that shows a panel, an animation event that hides a prop.
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

void DescribeNode(TypeBuilder& t) {
    t.Operation<&Node::SetActive>("SetActive");
    t.Operation(OperationInfo{"Destroy", nullptr, [](Object* self, const CallArg&) {
                                  Destroy(static_cast<Node*>(self));
                                  return true;
                              }});
}

const bool registered = [] {
    TypeRegistry::Get().Register<Node>("Node", &DescribeNode);
    return true;
}();

}  // namespace
}  // namespace engine
