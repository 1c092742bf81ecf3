#include "framework/helpers/NodeNames.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Node.h"

namespace Helpers {

std::string LowerName(const engine::Node& node) {
    std::string name = node.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace Helpers
