#pragma once
// Whether a built node tree can be played: each component is asked for a fault in its data
// (Component::DataFault) once its fields are set and before any hook runs. The scene loader fails a
// load on the first one; the data check reports it without playing.
#include <string>

namespace engine {

class Node;

// The first fault of a component of the tree, in scene order (a node's components, then its children),
// as `node "<path from the root>" (<type>): <fault>`; empty when there is none.
std::string FirstDataFault(const Node& root);

}  // namespace engine
