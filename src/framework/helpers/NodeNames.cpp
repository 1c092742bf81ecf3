/*
 * Lowers a node's name so that words can be matched whatever their case.
 */
#include "framework/helpers/NodeNames.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Node.h"

namespace Helpers {

std::string LowerName(const engine::Node& node) {
    return engine::AsciiLower(node.Name());
}

}  // namespace Helpers
